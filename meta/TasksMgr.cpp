/*
 * Carries the retention tasks through the life of the application: it accepts them by level,
 * stores their settings through PlayerPrefsMgr and hands application events to their hooks. Most
 * events go through ForEachUserTask, which walks the accepted list cached by GetAllUserTasks and
 * runs each hook inside Guard. Accepting, finishing or registering a task makes that list be
 * rebuilt. OnStart has to finish before Tick does anything, and within it acceptance comes before
 * the hooks, since a task that is not accepted is not on the list.
 */
#include "meta/TasksMgr.h"

#include "app/PlayerStorageMgr.h"
#include "framework/Log.h"
#include "framework/PlayerPrefsMgr.h"
#include "framework/Utils.h"
#include "native/XkJni.h"

#include <algorithm>
#include <cmath>
#include <exception>

using Kestrel::eTaskID;

namespace {

std::string Today() {
    return Utils::Now().DateString();
}

} // namespace

// ====================================================================== task ids

namespace Kestrel {
// These names are part of the stored keys for finished tasks, such as "Task_StarBox_IsFinished".
// Changing a returned text would make the saved finished state of that task unreadable.
std::string TaskIdName(eTaskID id) {
    switch (id) {
    case eTaskID::Start:
        return "Start";
    case eTaskID::DailySign:
        return "DailySign";
    case eTaskID::RetainBonus:
        return "RetainBonus";
    case eTaskID::Rate:
        return "Rate";
    case eTaskID::FBInvite:
        return "FBInvite";
    case eTaskID::MagicWand:
        return "MagicWand";
    case eTaskID::UpdateBonus:
        return "UpdateBonus";
    case eTaskID::UpdateChecker:
        return "UpdateChecker";
    case eTaskID::TaskIdlePush:
        return "TaskIdlePush";
    case eTaskID::TaskDailyChallenge:
        return "TaskDailyChallenge";
    case eTaskID::TaskNightPush:
        return "TaskNightPush";
    case eTaskID::TaskNoonPush:
        return "TaskNoonPush";
    case eTaskID::CrossPromotion:
        return "CrossPromotion";
    case eTaskID::LevelUpReward:
        return "LevelUpReward";
    case eTaskID::LanguageSetting:
        return "LanguageSetting";
    case eTaskID::TaskBackup:
        return "TaskBackup";
    case eTaskID::UIGuide:
        return "UIGuide";
    case eTaskID::CityMgr:
        return "CityMgr";
    case eTaskID::ResLoader:
        return "ResLoader";
    case eTaskID::StarBox:
        return "StarBox";
    }
    return std::to_string(static_cast<int>(id));
}
} // namespace Kestrel

// ====================================================================== life cycle

TasksMgr::TasksMgr() = default;
TasksMgr::~TasksMgr() = default;

void TasksMgr::OnSingletonInit() {
    SetEnabled(false);
    // The ticker is a separate component because this one is disabled; the check keeps a second
    // ticker from being added to the same object.
    if (!Owner().GetComponent<TasksMgrTicker>()) Owner().AddComponent<TasksMgrTicker>();
}

void TasksMgrTicker::OnUpdate() {
    // The owner comparison lets only the ticker on the manager's own object drive it, so a ticker
    // elsewhere cannot make time run twice as fast.
    if (TasksMgr* mgr = TasksMgr::Peek(); mgr && &mgr->Owner() == &Owner())
        mgr->Tick(engine::Time::DeltaTime());
}

// Returns false when fn threw. The task may be null for work that belongs to no task, and the log
// then shows "?" as its name.
bool TasksMgr::Guard(const char* hook, BaseTask* task, const std::function<void()>& fn) {
    try {
        fn();
        return true;
    } catch (const std::exception& e) {
        Kestrel::Log::e("TasksMgr: {0} of task {1} failed: {2}", hook, task ? task->taskName : "?", e.what());
    } catch (...) {
        Kestrel::Log::e("TasksMgr: {0} of task {1} failed", hook, task ? task->taskName : "?");
    }
    return false;
}

void TasksMgr::ForEachUserTask(const char* hook, const std::function<void(BaseTask&)>& fn) {
    // A hook that rebuilds the accepted list leaves this walk on the list it started with.
    std::shared_ptr<const TaskList> tasks = GetAllUserTasks();
    for (BaseTask* task : *tasks)
        Guard(hook, task, [&] { fn(*task); });
}

void TasksMgr::OnStart() {
    ++m_startCount;
    GetAllTasks();
    // 1. The version of the stored task data.
    std::string lastVersion = GetPublicSettingString("LastVersion", "");
    if (lastVersion.empty()) {
        // A player at level 1 has no old data, so the current version is written and no upgrade
        // runs. A player with wins is taken as 1.0.0, which is below 4.0.0, and goes through the
        // upgrade.
        lastVersion = GetCurrentLevel() < 2 ? kTaskDataVersion : kFunctionDefaultVersion;
        SetPublicSettingString("LastVersion", lastVersion, true);
    }
    const bool older = Utils::ConvertVersionStringToNumber(lastVersion) <
                       Utils::ConvertVersionStringToNumber(kTaskDataVersion);
    // 2. Acceptance.
    CheckAndAcceptUserTasks(true);
    // 3. The one-time upgrade.
    if (older) {
        // Runs after acceptance, so tasks accepted in this same start are upgraded too. The new
        // version is written only after the walk; if the process ends midway, the next start runs
        // the upgrade again.
        ForEachUserTask("OnVersionUpgrade", [&](BaseTask& t) { t.OnVersionUpgrade(lastVersion); });
        SetPublicSettingString("LastVersion", kTaskDataVersion, true);
    }
    // 4.
    ForEachUserTask("OnStart", [](BaseTask& t) { t.OnStart(); });
    // 5.
    CheckNewDay();
    // Set last, so no tick reaches a task before its OnStart has been called.
    isRunning = true;
}

void TasksMgr::OnStop() {
    isRunning = false;
}

// Any difference from the stored date counts as a new day, including a clock that was set back.
// The very first run only stores the date and calls no OnNewDay.
void TasksMgr::CheckNewDay() {
    const std::string today = Today();
    std::string stored = GetPublicSettingString("PreDate", "");
    if (stored.empty()) {
        SetPublicSettingString("PreDate", today, true);
        stored = today;
    }
    if (stored == today) return;
    // Stored before the hooks run, so a hook that throws or leads back here does not trigger the
    // same day again.
    SetPublicSettingString("PreDate", today, true);
    ForEachUserTask("OnNewDay", [](BaseTask& t) { t.OnNewDay(); });
}

void TasksMgr::Tick(double deltaTime) {
    if (!isRunning) return;
    if (!(deltaTime > 0)) return; // a held clock (pause screen) stops the tick, and so does a bad one
    // The timer starts at 1, so the first positive tick after the start already fires. Later,
    // frames of 0.4 s add up to 0.4, 0.8 and 1.2; the third fires, GetDeltaTime gives 1.2 and
    // counting restarts at 0.
    timer += static_cast<float>(deltaTime);
    if (timer < 1.0f) return;
    delatTime = timer;
    timer = 0;
    OnUpdateTime();
}

void TasksMgr::OnUpdateTime() {
    // The day check comes first, so countdown tasks are updated after their new-day hook. The list
    // is fetched afterwards and therefore includes changes made by those hooks.
    Guard("new-day check", nullptr, [this] { CheckNewDay(); });
    // A launch flow that was requested but is not showing anything is tried again on each
    // one-second update.
    if (willShowAppLaunchNotification && !appLaunchIsShowing) ShowAppLaunchNotificationInner();
    std::shared_ptr<const TaskList> tasks = GetAllUserTasks();
    for (BaseTask* task : *tasks)
        if (task->isCountDown) Guard("OnUpdateTime", task, [task] { task->OnUpdateTime(); });
}

void TasksMgr::OnApplicationPauseManagerByGame(bool pauseStatus) {
    if (pauseStatus)
        OnEnterBackground();
    else
        OnEnterForeground();
}

void TasksMgr::OnEnterBackground() {
    // The flag changes before the hooks run, so a hook that asks InBackground already gets the new
    // state; the return to the foreground does the same.
    m_bBackground = true;
    ForEachUserTask("OnEnterBackground", [](BaseTask& t) { t.OnEnterBackground(); });
}

void TasksMgr::OnEnterForeground() {
    m_bBackground = false;
    ForEachUserTask("OnEnterForeground", [](BaseTask& t) { t.OnEnterForeground(); });
}

void TasksMgr::OnApplicationQuit() {
    ForEachUserTask("OnApplicationQuit", [](BaseTask& t) { t.OnApplicationQuit(); });
}

void TasksMgr::OnLevelUp() {
    // Acceptance comes first, so a task unlocked by this win receives OnLevelUp in the same call.
    CheckAndAcceptUserTasks(false);
    ForEachUserTask("OnLevelUp", [](BaseTask& t) { t.OnLevelUp(); });
}

void TasksMgr::OnRefreshPush() {
    ForEachUserTask("OnRefreshPush", [](BaseTask& t) { t.OnRefreshPush(); });
}

void TasksMgr::OnPurchaseSuccessed() {
    ForEachUserTask("OnPurchaseSuccessed", [](BaseTask& t) { t.OnPurchaseSuccessed(); });
}

void TasksMgr::DoBackToHomeInit() {
    ForEachUserTask("DoBackToHomeInit", [](BaseTask& t) { t.DoBackToHomeInit(); });
}

// ====================================================================== tasks

const std::vector<std::unique_ptr<BaseTask>>& TasksMgr::GetAllTasks() {
    if (!m_bRegistryBuilt) {
        // Set before building, so a call that comes back here during the build, as RegisterTask
        // would make, gets the list built so far instead of starting another build.
        m_bRegistryBuilt = true;
        BuildRegistry();
    }
    return basicTasks;
}

int TasksMgr::GetCurrentLevel() {
    PlayerStorageMgr* storage = PlayerStorageMgr::S();
    // Without storage the player counts as level 1; with 4 wins the level is 5.
    return (storage ? storage->totalWinCount() : 0) + 1;
}

BaseTask* TasksMgr::GetTaskById(eTaskID taskId) {
    for (auto& task : GetAllTasks())
        if (task->taskId == taskId) return task.get();
    return nullptr;
}

BaseTask* TasksMgr::RegisterTask(std::unique_ptr<BaseTask> task) {
    // Builds the built-in tasks first so that the added one always follows them. It joins the
    // accepted list only after its own acceptance, even though the cache is dropped here.
    GetAllTasks();
    if (!task) return nullptr;
    basicTasks.push_back(std::move(task));
    userTasksIsInit = false;
    return basicTasks.back().get();
}

bool TasksMgr::GetTaskIsAccept(eTaskID taskId) {
    return GetTaskSettingBool(taskId, "IsAccept", false, false);
}

void TasksMgr::SetTaskIsAccept(BaseTask& task) {
    // OnAccept runs before the flag is stored, so a process that ends in between accepts the task
    // again next time. An exception is caught by Guard and the task still counts as accepted.
    Guard("OnAccept", &task, [&task] { task.OnAccept(); });
    SetTaskSettingBool(task.taskId, "IsAccept", true, false, true);
}

bool TasksMgr::GetTaskIsFinished(eTaskID taskId) {
    return PlayerPrefsMgr::GetInt("Task_" + Kestrel::TaskIdName(taskId) + "_IsFinished", 0) > 0;
}

int TasksMgr::GetTaskFinishedTimes(eTaskID taskId) {
    return PlayerPrefsMgr::GetInt("Task_" + Kestrel::TaskIdName(taskId) + "_FinishedTimes", 0);
}

void TasksMgr::SetTaskIsFinished(eTaskID taskId, bool forceFinished) {
    // Written under the same keys that the reads use, so a finished task really leaves the list.
    BaseTask* task = GetTaskById(taskId);
    if (!task) return;
    const std::string stem = "Task_" + Kestrel::TaskIdName(taskId) + "_";
    // A repeat task only raises its counter and stays on the list; the others, or a forced finish,
    // go on to the finished flag and the rebuild.
    if (task->isRepeat && !forceFinished) {
        PlayerPrefsMgr::SetInt(stem + "FinishedTimes", GetTaskFinishedTimes(taskId) + 1, true);
        PlayerPrefsMgr::Save();
        return;
    }
    PlayerPrefsMgr::SetInt(stem + "IsFinished", 1, true);
    PlayerPrefsMgr::Save();
    RefreshUserTasks();
}

std::shared_ptr<const TasksMgr::TaskList> TasksMgr::GetAllUserTasks() {
    if (userTasksIsInit && userTasks) return userTasks;
    userTasksIsInit = true;
    // A new list is filled instead of changing the old one, because a running walk may still hold
    // the old one. Accepted and finished state both come from stored settings, so the list is the
    // same after a restart.
    auto list = std::make_shared<TaskList>();
    for (auto& task : GetAllTasks())
        if (GetTaskIsAccept(task->taskId) && !GetTaskIsFinished(task->taskId)) list->push_back(task.get());
    userTasks = std::move(list);
    return userTasks;
}

TasksMgr::TaskList TasksMgr::GetAllUserBasicTasks() {
    TaskList list;
    for (BaseTask* task : *GetAllUserTasks())
        if (task->taskType() == Kestrel::eTaskType::BasicTask) list.push_back(task);
    return list;
}

void TasksMgr::RefreshUserTasks() {
    userTasksIsInit = false;
    GetAllUserTasks();
}

void TasksMgr::CheckAndAcceptUserTasks(bool bForceReferesh) {
    const int level = GetCurrentLevel();
    bool changed = false;
    for (auto& task : GetAllTasks()) {
        // Acceptance is permanent: the stored flag is checked as well as the level, so OnAccept is
        // not repeated for a task already taken.
        if (level >= task->taskMinLevel && !GetTaskIsAccept(task->taskId)) {
            SetTaskIsAccept(*task);
            changed = true;
        }
    }
    if (changed || bForceReferesh) RefreshUserTasks();
}

// ====================================================================== settings

std::string TasksMgr::GetSettingRealKey(eTaskID taskID, const std::string& key, bool bRawKey) {
    // Setting keys use the number of the id, unlike the finished keys, which use its name. Id 19
    // with key "RealStars" gives "Task_19_RealStars"; a raw key is used unchanged and may collide
    // with other keys.
    return bRawKey ? key : "Task_" + std::to_string(static_cast<int>(taskID)) + "_" + key;
}

void TasksMgr::SetTaskSettingBool(eTaskID taskID, const std::string& key, bool value, bool bRawKey,
                                  bool backup) {
    SetTaskSettingInt(taskID, key, value ? 1 : 0, bRawKey, backup);
}
bool TasksMgr::GetTaskSettingBool(eTaskID taskID, const std::string& key, bool defaultValue, bool bRawKey) {
    // Only a stored 1 reads as true; any other number reads as false.
    return GetTaskSettingInt(taskID, key, defaultValue ? 1 : 0, bRawKey) == 1;
}
void TasksMgr::SetTaskSettingInt(eTaskID taskID, const std::string& key, int value, bool bRawKey,
                                 bool backup) {
    PlayerPrefsMgr::SetInt(GetSettingRealKey(taskID, key, bRawKey), value, backup);
    // Each setter saves at once, so several settings written in a row are separate saves and may
    // be split by a process that ends between them.
    PlayerPrefsMgr::Save();
}
int TasksMgr::GetTaskSettingInt(eTaskID taskID, const std::string& key, int defaultValue, bool bRawKey) {
    return PlayerPrefsMgr::GetInt(GetSettingRealKey(taskID, key, bRawKey), defaultValue);
}
void TasksMgr::SetTaskSettingFloat(eTaskID taskID, const std::string& key, float value, bool bRawKey,
                                   bool backup) {
    PlayerPrefsMgr::SetFloat(GetSettingRealKey(taskID, key, bRawKey), value, backup);
    PlayerPrefsMgr::Save();
}
float TasksMgr::GetTaskSettingFloat(eTaskID taskID, const std::string& key, float defaultValue,
                                    bool bRawKey) {
    return PlayerPrefsMgr::GetFloat(GetSettingRealKey(taskID, key, bRawKey), defaultValue);
}
void TasksMgr::SetTaskSettingString(eTaskID taskID, const std::string& key, const std::string& value,
                                    bool bRawKey, bool backup) {
    PlayerPrefsMgr::SetString(GetSettingRealKey(taskID, key, bRawKey), value, backup);
    PlayerPrefsMgr::Save();
}
std::string TasksMgr::GetTaskSettingString(eTaskID taskID, const std::string& key,
                                           const std::string& defaultValue, bool bRawKey) {
    return PlayerPrefsMgr::GetString(GetSettingRealKey(taskID, key, bRawKey), defaultValue);
}

std::string TasksMgr::GetPublicSettingRealKey(const std::string& key) {
    // The prefix keeps shared settings apart from those of single tasks: "Public_Task_LastVersion"
    // holds the task data version, while "Task_6_LastVersion" belongs to the update bonus.
    return "Public_Task_" + key;
}
void TasksMgr::SetPublicSettingBool(const std::string& key, bool value, bool backup) {
    SetPublicSettingInt(key, value ? 1 : 0, backup);
}
bool TasksMgr::GetPublicSettingBool(const std::string& key, bool defaultValue) {
    return GetPublicSettingInt(key, defaultValue ? 1 : 0) == 1;
}
void TasksMgr::SetPublicSettingInt(const std::string& key, int value, bool backup) {
    PlayerPrefsMgr::SetInt(GetPublicSettingRealKey(key), value, backup);
    PlayerPrefsMgr::Save();
}
int TasksMgr::GetPublicSettingInt(const std::string& key, int defaultValue) {
    return PlayerPrefsMgr::GetInt(GetPublicSettingRealKey(key), defaultValue);
}
void TasksMgr::SetPublicSettingFloat(const std::string& key, float value, bool backup) {
    PlayerPrefsMgr::SetFloat(GetPublicSettingRealKey(key), value, backup);
    PlayerPrefsMgr::Save();
}
float TasksMgr::GetPublicSettingFloat(const std::string& key, float defaultValue) {
    return PlayerPrefsMgr::GetFloat(GetPublicSettingRealKey(key), defaultValue);
}
void TasksMgr::SetPublicSettingString(const std::string& key, const std::string& value, bool backup) {
    PlayerPrefsMgr::SetString(GetPublicSettingRealKey(key), value, backup);
    PlayerPrefsMgr::Save();
}
std::string TasksMgr::GetPublicSettingString(const std::string& key, const std::string& defaultValue) {
    return PlayerPrefsMgr::GetString(GetPublicSettingRealKey(key), defaultValue);
}

// ====================================================================== countdowns

void TasksMgr::SetCountDownFireDate(eTaskID taskId, int date) {
    SetTaskSettingInt(taskId, "CountDownEndTime", date, false, true);
}
int TasksMgr::GetCountDownFireDate(eTaskID taskId) {
    return GetTaskSettingInt(taskId, "CountDownEndTime", 0, false);
}
void TasksMgr::SetTaskStartCountDown(eTaskID taskId, int duration) {
    // Stores an absolute end time, so the countdown goes on while the application is closed. With
    // server time 1000.7 and a duration of 60 the end is 1060, leaving 59.3 seconds; the rounding
    // takes off less than one second.
    SetCountDownFireDate(taskId, duration + static_cast<int>(std::floor(XkJni::GetServerTime())));
}
float TasksMgr::GetTaskRemainTimes(eTaskID taskId, bool minIsZero) {
    // A countdown that was never started has end time 0, so the result is far below zero. With
    // minIsZero it becomes 0, the same as one that has run out; without it, a negative value tells
    // how long ago the end was.
    const float remain = static_cast<float>(GetCountDownFireDate(taskId) - XkJni::GetServerTime());
    return minIsZero && remain <= 0 ? 0 : remain;
}
