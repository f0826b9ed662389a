/*
 * Works out which city the player sees, which comes next and when new ones are announced, from a
 * stored queue of city numbers and a few settings. LoadLocalData merges the queue with the unlock
 * rows and the city lists of DataMgr, and the getters build on its result. In the level journey
 * OldLevel picks the displayed city, in the star-box journey DisplayedCityIndex does. ShowPopup
 * announces the cities gained between OldLevel and NewLevel one by one, then FinishPopup moves a
 * level player to the star-box journey.
 */
#include "meta/TaskCityMgr.h"

#include "app/JvJsonHelper.h"
#include "app/JvUpdateMgr.h"
#include "app/PlayerStorageMgr.h"
#include "app/QoConst.h"
#include "app/QoResourcesLoader.h"
#include "engine/Log.h"
#include "framework/EventSystem.h"
#include "framework/Messages.h"
#include "framework/Utils.h"
#include "meta/GiftUpgradeDialog.h"
#include "meta/NewCityDialog.h"
#include "meta/TaskStarBox.h"
#include "native/XkJni.h"

#include <algorithm>
#include <charconv>

using Kestrel::eUICommonMessage;

namespace {
int VersionNumber(const std::string& v) {
    return Utils::ConvertVersionStringToNumber(v);
}
} // namespace

// Players without a win are left alone. An upgrade from 2.0.1 skips the first step and takes the
// other two. CityUnlockType reads as star-box when unset, so the last step is what puts older
// players on the level journey.
void TaskCityMgr::OnVersionUpgrade(const std::string& oldVersion) {
    PlayerStorageMgr* storage = PlayerStorageMgr::S();
    if (!storage || storage->totalWinCount() < 1) return;
    const int old = VersionNumber(oldVersion);
    if (old < VersionNumber("2.0.1")) SetSettingBool("IsMapedCityIndex", true);
    if (old < VersionNumber("2.0.2")) SetSettingBool("UseDefaultCity", false);
    if (old < VersionNumber("3.0.0")) {
        SetSettingInt("CityUnlockType", static_cast<int>(CityUnlockType::Level));
        SetSettingBool("IsUploadBgCacheInfo", false);
    }
}

void TaskCityMgr::OnStart() {
    m_cityNoQueueInfo.clear();
    m_cityUnlockInfo.clear();
    m_rowsLoaded = false;
    m_allCityInfos.reset();
    m_usingCityInfos.clear();
    Jv::UpdateMgr* updater = Jv::UpdateMgr::S();
    if (XkJni::IsTestOn("ServerWithoutCDN")) updater->usingNoCDNTest = true;
    updater->UpdateABHashInfo();
    LoadLocalData();
    CacheNextCity();
}

TaskCityMgr::CityUnlockType TaskCityMgr::GetCityUnlockType() const {
    return GetSettingInt("CityUnlockType", 0) == 1 ? CityUnlockType::Level : CityUnlockType::StarBox;
}

void TaskCityMgr::LoadUnlockRows(const std::string& text) {
    m_cityUnlockInfo.clear();
    // Set before parsing, so an unreadable table counts as loaded and is not tried again until
    // OnStart. It also ends the recursion when LoadLocalData asks for the displayed index, whose
    // level lookup calls LoadLocalData again.
    m_rowsLoaded = true;
    auto rows = Jv::JsonHelper::ToObject(text);
    if (!rows || !rows->is_array()) return;
    int i = 0;
    for (const auto& row : *rows) {
        CityUnlockInfo info;
        info.index = i++;
        info.cityNo = info.index;
        info.unlockLevel = row.is_object() ? Jv::JsonHelper::GetInt(row, "Level", 0) : 0;
        m_cityUnlockInfo.push_back(info);
    }
}

// Adds the new-type cities from position from onwards as one run starting at insertAt. With queue
// 10,11,12,13 and new cities 20,21, insertAt 1 gives 10,20,21,11,12,13, while insertAt 3, the last
// position, appends both.
void TaskCityMgr::PlaceNewTypeCities(size_t from, int insertAt) {
    const auto& newType = Jv::DataMgr::S().m_newTypeCityInfos;
    int p = insertAt;
    for (size_t i = from; i < newType.size(); ++i) {
        // The cast comes before the subtraction so that an empty queue gives -1 instead of
        // wrapping; an insertAt of -1 then appends.
        if (p >= static_cast<int>(m_cityNoQueueInfo.size()) - 1)
            m_cityNoQueueInfo.push_back(newType[i].index);
        else
            m_cityNoQueueInfo.insert(m_cityNoQueueInfo.begin() + std::max(0, p), newType[i].index);
        ++p;
    }
}

void TaskCityMgr::StoreQueue() {
    std::string text;
    for (size_t i = 0; i < m_cityNoQueueInfo.size(); ++i)
        text += (i ? "," : "") + std::to_string(m_cityNoQueueInfo[i]);
    SetSettingString("CityUnlockQueueInfo", text);
    // Remembers how far the new-type list has been placed, so a later load adds only what follows;
    // with eight cities it stores 7.
    SetSettingInt("LastUpdateNewTypeCityIndex",
                  static_cast<int>(Jv::DataMgr::S().m_newTypeCityInfos.size()) - 1);
}

void TaskCityMgr::LoadLocalData() {
    if (m_rowsLoaded) return;
    QoResourcesLoader* loader = QoResourcesLoader::S();
    LoadUnlockRows(loader ? loader->LoadText(QoConst::kABDatas, kCityUnlockInfo).value_or("") : "");
    const Jv::DataMgr& data = Jv::DataMgr::S();
    const int newTypeCount = static_cast<int>(data.m_newTypeCityInfos.size());
    m_cityNoQueueInfo.clear();
    std::string stored = GetSettingString("CityUnlockQueueInfo", "");
    if (stored.empty()) {
        for (const auto& city : data.m_originalCityInfos)
            m_cityNoQueueInfo.push_back(GetSettingInt("City_" + std::to_string(city.index), city.index));
        size_t from = 0;
        if (GetSettingBool("UseDefaultCity", true) && newTypeCount > 0) {
            m_cityNoQueueInfo.insert(m_cityNoQueueInfo.begin(), data.m_newTypeCityInfos[0].index);
            from = 1;
        }
        // New cities go in behind the displayed one, so the positions already travelled keep their
        // cities. With five cities and displayed index 2 the run starts at 3.
        const int d = GetDisplayedCityIndex();
        const int p = std::min(d + 1, static_cast<int>(m_cityNoQueueInfo.size()) - 1);
        PlaceNewTypeCities(from, p);
        StoreQueue();
    } else {
        size_t start = 0;
        while (start <= stored.size()) {
            size_t comma = stored.find(',', start);
            std::string part =
                stored.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
            int value = 0;
            auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
            // Parts that are not entirely a number are dropped without an exception: 4,,7x,9
            // yields 4 and 9.
            if (ec == std::errc() && end == part.data() + part.size() && !part.empty())
                m_cityNoQueueInfo.push_back(value);
            if (comma == std::string::npos) break;
            start = comma + 1;
        }
        const int last = GetSettingInt("LastUpdateNewTypeCityIndex", 5);
        if (last < newTypeCount - 1) {
            const int d = GetDisplayedCityIndex();
            int p = std::min(d + 1, static_cast<int>(m_cityNoQueueInfo.size()) - 1);
            // The start is raised past last. In a queue of twenty with last 5, eight new-type
            // cities and displayed index 2, p goes from 3 to 6, and the new-type cities at 6 and 7
            // are inserted there.
            if (p <= last) p = last + 1;
            PlaceNewTypeCities(static_cast<size_t>(std::max(0, last + 1)), p);
            StoreQueue();
        }
    }
    // Has to follow the queue changes above: row and queue entry are matched by position, and a
    // row beyond the queue's end takes its own position as city number.
    for (size_t i = 0; i < m_cityUnlockInfo.size(); ++i)
        m_cityUnlockInfo[i].cityNo =
            i < m_cityNoQueueInfo.size() ? m_cityNoQueueInfo[i] : static_cast<int>(i);
}

// Built on first use and kept until OnStart or FinishPopup resets it, which also invalidates the
// returned reference. The level journey gives one entry per unlock row, the star-box journey one
// per queue entry.
const std::vector<Jv::CityInfo>& TaskCityMgr::GetAllCityInfos() {
    if (!m_allCityInfos) {
        LoadLocalData();
        std::vector<Jv::CityInfo> all;
        const Jv::DataMgr& data = Jv::DataMgr::S();
        if (GetCityUnlockType() == CityUnlockType::Level)
            for (const auto& row : m_cityUnlockInfo)
                all.push_back(data.GetCityInfo(row.cityNo));
        else
            for (int no : m_cityNoQueueInfo)
                all.push_back(data.GetCityInfo(no));
        m_allCityInfos = std::move(all);
    }
    return *m_allCityInfos;
}

// Expects the rows in rising order of unlock level, because the walk stops at the first level too
// high. With levels 0, 10 and 25, level 12 gives index 1; a level below the first row gives 0.
int TaskCityMgr::GetCityIndexOfLevel(int level) {
    LoadLocalData();
    int result = 0;
    for (const auto& row : m_cityUnlockInfo) {
        if (row.unlockLevel > level) break;
        result = row.index;
    }
    return result;
}

int TaskCityMgr::GetCityNoOfLevel(int level) {
    LoadLocalData();
    if (m_cityUnlockInfo.empty()) return 0;
    int result = m_cityUnlockInfo.front().cityNo;
    for (const auto& row : m_cityUnlockInfo) {
        if (row.unlockLevel > level) break;
        result = row.cityNo;
    }
    return result;
}

int TaskCityMgr::GetCityUnlockLevelOfIndex(int cityIndex) {
    LoadLocalData();
    for (const auto& row : m_cityUnlockInfo)
        if (row.index == cityIndex) return row.unlockLevel;
    return 0;
}

int TaskCityMgr::GetDisplayedCityIndex() {
    if (GetCityUnlockType() == CityUnlockType::StarBox) return GetSettingInt("DisplayedCityIndex", 0);
    return std::max(0, GetCityIndexOfLevel(GetSettingInt("OldLevel", 0)));
}

Jv::CityInfo TaskCityMgr::GetDisplayedCity() {
    if (m_displayOverride) return *m_displayOverride;
    if (GetCityUnlockType() == CityUnlockType::Level)
        return Jv::DataMgr::S().GetCityInfo(std::max(0, GetCityNoOfLevel(GetSettingInt("OldLevel", 0))));
    const auto& all = GetAllCityInfos();
    if (all.empty()) return {};
    const int d = std::max(0, GetSettingInt("DisplayedCityIndex", 0));
    return d < static_cast<int>(all.size()) ? all[static_cast<size_t>(d)] : all.back();
}

Jv::CityInfo TaskCityMgr::GetNextCity() {
    if (GetCityUnlockType() == CityUnlockType::Level) {
        const int at = GetCityIndexOfLevel(GetSettingInt("OldLevel", 0));
        for (const auto& row : m_cityUnlockInfo)
            if (row.index == at + 1) return Jv::DataMgr::S().GetCityInfo(row.cityNo);
        return {};
    }
    const auto& all = GetAllCityInfos();
    const int d = GetSettingInt("DisplayedCityIndex", 0);
    // An index of -1 is let through and makes the first city the next one. At the last city, or
    // with an empty list, the result is a default CityInfo.
    if (d >= static_cast<int>(all.size()) - 1 || d < -1) return {};
    return all[static_cast<size_t>(d + 1)];
}

// Does nothing in the level journey, where the index follows from the level. The index is stored
// before the event and the prefetch because GetDisplayedCity and GetNextCity read that setting.
void TaskCityMgr::UnlockCity(int cityIndex, bool notice) {
    if (GetCityUnlockType() == CityUnlockType::Level) return;
    SetSettingInt("DisplayedCityIndex", cityIndex);
    if (notice && cityIndex <= static_cast<int>(GetAllCityInfos().size())) {
        Kestrel::EventSystem::S()->Send(eUICommonMessage::RefreshCity);
        CacheNextCity();
    }
}

void TaskCityMgr::LevelUp(int oldLevel, int newLevel) {
    SetSettingInt("OldLevel", oldLevel);
    SetSettingInt("NewLevel", newLevel);
}

void TaskCityMgr::CacheNextCity() {
    Jv::CityInfo next = GetNextCity();
    if (m_preloadingCityAbRequest) m_preloadingCityAbRequest->Abort();
    m_preloadingCityAbRequest = next.PreloadMainAssetBundle();
    if (m_preloadingBgAbRequest) m_preloadingBgAbRequest->Abort();
    m_preloadingBgAbRequest = next.PreloadBgAssetBundle();
}

bool TaskCityMgr::hasNewLevelUpPopup() {
    if (GetCityUnlockType() != CityUnlockType::Level) return false;
    const int oldLevel = GetSettingInt("OldLevel", 0), newLevel = GetSettingInt("NewLevel", 0);
    if (newLevel < oldLevel + 1) return false;
    LoadLocalData();
    // The range leaves out OldLevel and takes in NewLevel: going from 9 to 12 announces a city at
    // 10, going from 10 to 12 does not.
    for (const auto& row : m_cityUnlockInfo)
        if (row.unlockLevel >= oldLevel + 1 && row.unlockLevel <= newLevel) return true;
    return false;
}

TaskCityMgr::TaskProcessFinishedCallback& TaskCityMgr::FlowCallback() {
    return m_autoPopupType == 0 ? showAppLaunchNotificationUICallback : showBackToHomeNotificationUICallback;
}

void TaskCityMgr::ShowAppLaunchNotificationUI(TaskProcessFinishedCallback finishedCallback) {
    ShowPopup(0, std::move(finishedCallback));
}

void TaskCityMgr::ShowBackToHomeNotificationUI(TaskProcessFinishedCallback finishedCallback) {
    ShowPopup(1, std::move(finishedCallback));
}

void TaskCityMgr::ShowPopup(int type, TaskProcessFinishedCallback callback) {
    // Has to be set first, as FlowCallback chooses the callback slot by it, here and in the later
    // steps.
    m_autoPopupType = type;
    FlowCallback() = Once(std::move(callback));
    const int oldLevel = GetSettingInt("OldLevel", 0), newLevel = GetSettingInt("NewLevel", 0);
    if (oldLevel == newLevel) {
        InvokeAndClear(FlowCallback());
        return;
    }
    LoadLocalData();
    m_usingCityInfos.clear();
    for (int level = oldLevel + 1; level <= newLevel; ++level)
        for (const auto& row : m_cityUnlockInfo)
            if (row.unlockLevel == level) m_usingCityInfos.push_back(row);
    ShowNextNewCity();
}

// Shows one announcement at a time: closing it removes its row, raises OldLevel to that row's
// level and calls this method again until none is left. As OldLevel is written after each city, a
// run broken off midway can resume with the rest.
void TaskCityMgr::ShowNextNewCity() {
    if (m_usingCityInfos.empty()) {
        FinishPopup();
        return;
    }
    const auto& all = GetAllCityInfos();
    const int at = m_usingCityInfos.front().index;
    Jv::CityInfo city =
        at >= 0 && at < static_cast<int>(all.size()) ? all[static_cast<size_t>(at)] : Jv::CityInfo{};
    bool shown = NewCityDialog::Show(city, [this] {
        if (m_usingCityInfos.empty()) return;
        CityUnlockInfo row = m_usingCityInfos.front();
        m_usingCityInfos.erase(m_usingCityInfos.begin());
        SetSettingInt("OldLevel", row.unlockLevel);
        CacheNextCity();
        Kestrel::EventSystem::S()->Send(eUICommonMessage::RefreshCity);
        ShowNextNewCity();
    });
    if (!shown) {
        // No interface to show it in: the announcement is skipped, the journey still moves on.
        engine::Log::Warning("city", "the new-city notice could not be opened");
        m_usingCityInfos.clear();
        FinishPopup();
    }
}

void TaskCityMgr::FinishPopup() {
    SetSettingInt("OldLevel", GetSettingInt("NewLevel", 0));
    if (GetCityUnlockType() != CityUnlockType::Level) {
        InvokeAndClear(FlowCallback());
        return;
    }
    // Read while the level journey still applies; after the switch the same call would return the
    // old DisplayedCityIndex. With rows at 0, 10 and 25 and NewLevel 12, index 1 is carried over.
    const int d = GetDisplayedCityIndex();
    SetSettingInt("CityUnlockType", static_cast<int>(CityUnlockType::StarBox));
    SetSettingInt("DisplayedCityIndex", d);
    if (TaskStarBox* starBox = TaskStarBox::S()) starBox->UpgradeToThisVersion();
    // The list was built from the unlock rows and has to be rebuilt from the queue.
    m_allCityInfos.reset();
    auto finish = [this] { InvokeAndClear(FlowCallback()); };
    bool shown = GiftUpgradeDialog::Show(finish);
    Kestrel::EventSystem::S()->Send(eUICommonMessage::CityUnlockTypeChanged);
    if (!shown) finish();
}
