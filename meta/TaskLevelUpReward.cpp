/*
 * Shows the level boxes a player has passed one after another, with the progress kept in two
 * settings: "OldLevel", the level already shown, and "NewLevel", the level reached. A pop-up
 * queues the rows between the two, ShowNext opens the front one, and OnRowClosed raises "OldLevel"
 * and calls ShowNext again. An empty queue ends the flow through the callback stored by ShowPopup.
 * The table is loaded on first use, and m_loaded must be cleared before another table can be read.
 */
#include "meta/TaskLevelUpReward.h"

#include "app/JvJsonHelper.h"
#include "app/QoConst.h"
#include "app/QoResourcesLoader.h"
#include "engine/Log.h"
#include "framework/EventSystem.h"
#include "framework/Messages.h"
#include "framework/Singleton.h"
#include "framework/Utils.h"
#include "meta/LevelUpRewardDialogs.h"
#include "meta/TaskCityMgr.h"

// Players coming from before 2.0.2 are put on the older table until a closed box lies in another
// city group, where OnRowClosed switches them. Clearing m_loaded makes the next LoadLocalData read
// the table chosen here.
void TaskLevelUpReward::OnVersionUpgrade(const std::string& oldVersion) {
    if (Utils::ConvertVersionStringToNumber(oldVersion) < Utils::ConvertVersionStringToNumber("2.0.2")) {
        SetSettingString("UsingConfigFile", kTable010000);
        m_loaded = false;
    }
}

void TaskLevelUpReward::OnStart() {
    m_levelupRewardInfo.clear();
    m_usingRewardInfos.clear();
    m_loaded = false;
    LoadLocalData();
}

void TaskLevelUpReward::LoadRows(const std::string& text) {
    m_levelupRewardInfo.clear();
    // Set before parsing, so a text that is no array leaves an empty table that LoadLocalData does
    // not read again until the flag is cleared.
    m_loaded = true;
    auto rows = Jv::JsonHelper::ToObject(text);
    if (!rows || !rows->is_array()) return;
    // A row starts where the row before it ended: levels 5 and 9 give preLevel 1 and 5.
    int previous = 1;
    for (const auto& r : *rows) {
        if (!r.is_object()) continue;
        LevelUpRewardInfo row;
        row.preLevel = previous;
        row.level = Jv::JsonHelper::GetInt(r, "Level", 0);
        row.subIndex = Jv::JsonHelper::GetInt(r, "SubIndex", 0);
        int type = Jv::JsonHelper::GetInt(r, "RewardType", 0);
        row.rewardType =
            type >= 0 && type <= 3 ? static_cast<LevelUpRewardType>(type) : LevelUpRewardType::None;
        row.cityGroup = Jv::JsonHelper::GetInt(r, "CityGroup", 0);
        row.rewardData = Jv::JsonHelper::GetInt(r, "RewardData", 0);
        previous = row.level;
        m_levelupRewardInfo.push_back(row);
    }
}

void TaskLevelUpReward::LoadLocalData() {
    if (m_loaded) return;
    QoResourcesLoader* loader = QoResourcesLoader::S();
    std::string table = UsingConfigFile();
    if (table != kTable020002 && table != kTable010000) table = kTable020002; // a stored name is no path
    LoadRows(loader ? loader->LoadText(QoConst::kABDatas, table).value_or("") : "");
}

std::vector<TaskLevelUpReward::LevelUpRewardInfo> TaskLevelUpReward::GetDisplayedRewardInfo() {
    LoadLocalData();
    std::vector<LevelUpRewardInfo> out;
    TaskCityMgr* cities = TaskCityMgr::S();
    const int group = cities ? cities->GetCityIndexOfLevel(GetDisplayedLevel()) : 0;
    for (const auto& row : m_levelupRewardInfo)
        if (row.cityGroup == group) out.push_back(row);
    return out;
}

// The first match in table order is the nearest level only if the rows ascend. The pointer goes
// into m_levelupRewardInfo and dangles after the next LoadRows.
const TaskLevelUpReward::LevelUpRewardInfo* TaskLevelUpReward::GetRealNextRewardInfo() {
    LoadLocalData();
    for (const auto& row : m_levelupRewardInfo)
        if (row.level > GetRealLevel()) return &row;
    return nullptr;
}

bool TaskLevelUpReward::hasNewLevelUpPopup() {
    TaskCityMgr* cities = TaskCityMgr::S();
    if (!cities || cities->GetCityUnlockType() != TaskCityMgr::CityUnlockType::Level) return false;
    const int oldLevel = GetDisplayedLevel(), newLevel = GetRealLevel();
    if (newLevel < oldLevel + 1) return false;
    LoadLocalData();
    // With 4 shown and 7 reached, a row at level 5, 6 or 7 counts. Rows of type None count too,
    // although Pending leaves them out; if there are no others, the pop-up just raises "OldLevel"
    // and ends.
    for (const auto& row : m_levelupRewardInfo)
        if (row.level >= oldLevel + 1 && row.level <= newLevel) return true;
    return false;
}

TaskLevelUpReward::TaskProcessFinishedCallback& TaskLevelUpReward::FlowCallback() {
    return m_autoPopupType == 0 ? showAppLaunchNotificationUICallback : showBackToHomeNotificationUICallback;
}

void TaskLevelUpReward::ShowAppLaunchNotificationUI(TaskProcessFinishedCallback finishedCallback) {
    ShowPopup(0, std::move(finishedCallback));
}
void TaskLevelUpReward::ShowBackToHomeNotificationUI(TaskProcessFinishedCallback finishedCallback) {
    ShowPopup(1, std::move(finishedCallback));
}

void TaskLevelUpReward::Pending(int fromLevel, int toLevel) {
    m_usingRewardInfos.clear();
    // Looping over the levels first queues the boxes by ascending level, whatever the table order.
    for (int level = fromLevel; level <= toLevel; ++level)
        for (const auto& row : m_levelupRewardInfo)
            if (row.level == level && row.rewardType != LevelUpRewardType::None)
                m_usingRewardInfos.push_back(row);
}

void TaskLevelUpReward::ShowPopup(int type, TaskProcessFinishedCallback callback) {
    m_autoPopupType = type;
    FlowCallback() = Once(std::move(callback));
    if (GetDisplayedLevel() == GetRealLevel()) {
        InvokeAndClear(FlowCallback());
        return;
    }
    LoadLocalData();
    Pending(GetDisplayedLevel() + 1, GetRealLevel());
    ShowNext();
}

void TaskLevelUpReward::ShowNext() {
    if (m_usingRewardInfos.empty()) {
        // Also reached when the passed levels hold no box; with both levels equal the pop-up is
        // not due again.
        SetSettingInt("OldLevel", GetRealLevel());
        InvokeAndClear(FlowCallback());
        return;
    }
    // The game quits (its dialogs are being destroyed): the boxes wait for the next start.
    if (Kestrel::MonoSingleton::isApplicationQuit) return;
    // A copy, because OnRowClosed erases or rebuilds the queue and still reads the row afterwards.
    LevelUpRewardInfo row = m_usingRewardInfos.front();
    if (!LevelUpRewardDialog::Show(
            row, [this, row] { OnRowClosed(row); }, [this] { OnRowAbandoned(); })) {
        engine::Log::Warning("levelreward", "the level reward dialog could not be opened");
        OnRowClosed(row);
    }
}

void TaskLevelUpReward::OnRowAbandoned() {
    // "OldLevel" stays: the next pop-up shows this box again.
    m_usingRewardInfos.clear();
    if (Kestrel::MonoSingleton::isApplicationQuit) return;
    InvokeAndClear(FlowCallback());
}

void TaskLevelUpReward::OnRowClosed(const LevelUpRewardInfo& row) {
    TaskCityMgr* cities = TaskCityMgr::S();
    // Must be worked out before "OldLevel" changes below, as GetDisplayedLevel reads that setting.
    const bool newGroup =
        cities && cities->GetCityIndexOfLevel(GetDisplayedLevel()) != cities->GetCityIndexOfLevel(row.level);
    // A box in another city group moves the player to the newer table. The queue still holds rows
    // of the older one, so it is rebuilt from the level after this box: closing level 12 with 15
    // reached queues 13 to 15.
    if (newGroup && UsingConfigFile() != kTable020002) {
        SetSettingString("UsingConfigFile", kTable020002);
        m_loaded = false;
        LoadLocalData();
        SetSettingInt("OldLevel", row.level);
        Pending(row.level + 1, GetRealLevel());
    } else {
        if (!m_usingRewardInfos.empty()) m_usingRewardInfos.erase(m_usingRewardInfos.begin());
        // Saved box by box, so a flow that stops halfway resumes after the last closed level.
        SetSettingInt("OldLevel", row.level);
    }
    Kestrel::EventSystem::S()->Send(Kestrel::eUICommonMessage::RefreshLevelRewardBar);
    ShowNext();
}
