#pragma once
// The task manager: owns the eighteen retention tasks (built once, in a fixed order that is also
// the order in which their hooks run), accepts a task once the player's level (total wins + 1)
// reaches its minimum, keeps the tasks' settings, and calls their hooks: at start-up (the one-time
// upgrade of old data, acceptance, OnStart, the new-day check), once a second of game time, at a
// new calendar day, when the app goes to the background or comes back, when it quits, after every
// won deal and when the notification switches change. It runs the three pop-up flows of the home
// screen: the launch flow, the remaining-launch flow and the back-to-home flow, one pop-up at a
// time, highest priority first, at most one pop-up per group in a launch flow.
//
// A hook that throws is logged and skipped for that call; the other tasks still get theirs.
//
// The manager survives scene loads. Its start is the operation OnStart, called by the start-up;
// the component itself stays disabled so that the engine's own first-frame call of that name does
// not start the tasks a second time, and a companion component on the same object ticks it.
#include "framework/Singleton.h"
#include "meta/BaseTask.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

class TasksMgr : public Kestrel::TMonoSingleton<TasksMgr> {
public:
    using TaskFlowFinished = std::function<void()>;
    using TaskList = std::vector<BaseTask*>;
    // The version of the task system's stored data.
    static constexpr const char* kTaskDataVersion = "4.0.0";
    // The version assumed for a player who already has wins when the version is first written.
    static constexpr const char* kFunctionDefaultVersion = "1.0.0";

    TasksMgr();
    ~TasksMgr() override;

    void OnSingletonInit() override;

    // ---- life cycle
    // Start-up: version upgrade, acceptance, OnStart of every accepted task, new-day check, then
    // the one-second tick runs.
    void OnStart() override;
    // Stops the one-second tick (hooks called by other code still work).
    void OnStop();
    bool IsRunning() const { return isRunning; }
    // The number of starts in this process.
    int startCount() const { return m_startCount; }
    // Pause (true) and resume (false) of the application.
    void OnApplicationPauseManagerByGame(bool pauseStatus);
    void OnEnterBackground();
    void OnEnterForeground();
    bool InBackground() const { return m_bBackground; }
    void OnApplicationQuit() override;
    // After a won deal: acceptance, then OnLevelUp on every accepted task.
    void OnLevelUp();
    // A notification switch changed.
    void OnRefreshPush();
    void OnPurchaseSuccessed();
    void DoBackToHomeInit();
    // The per-frame tick on game time (called by the companion component).
    void Tick(double deltaTime);
    float GetDeltaTime() const { return delatTime; }

    // ---- tasks
    // The registry, in registry order.
    const std::vector<std::unique_ptr<BaseTask>>& GetAllTasks();
    // The accepted tasks, in registry order (a rebuild makes a new list; walks keep the old one).
    std::shared_ptr<const TaskList> GetAllUserTasks();
    TaskList GetAllUserBasicTasks();
    void RefreshUserTasks();
    const TaskList& GetSortedUserTasks() const { return sortedUserTasks; }
    // Total wins + 1.
    static int GetCurrentLevel();
    template <class T> T* GetTaskByType() {
        for (auto& task : GetAllTasks()) {
            if (!task) continue;
            const BaseTask& held = *task;
            if (typeid(held) == typeid(T)) return static_cast<T*>(task.get());
        }
        return nullptr;
    }
    BaseTask* GetTaskById(Kestrel::eTaskID taskId);
    // Adds a task after the built-in ones (tests and tools); the manager owns it.
    BaseTask* RegisterTask(std::unique_ptr<BaseTask> task);
    static bool GetTaskIsAccept(Kestrel::eTaskID taskId);
    void SetTaskIsAccept(BaseTask& task);
    static bool GetTaskIsFinished(Kestrel::eTaskID taskId);
    static int GetTaskFinishedTimes(Kestrel::eTaskID taskId);
    // A repeat task counts a repetition unless forced; any other is finished and leaves the list.
    void SetTaskIsFinished(Kestrel::eTaskID taskId, bool forceFinished);
    void CheckAndAcceptUserTasks(bool bForceReferesh);

    // ---- settings ("Task_" + id + "_" + key, the key alone when raw; bools as 1 or 0)
    static std::string GetSettingRealKey(Kestrel::eTaskID taskID, const std::string& key, bool bRawKey);
    static void SetTaskSettingBool(Kestrel::eTaskID taskID, const std::string& key, bool value, bool bRawKey,
                                   bool backup);
    static bool GetTaskSettingBool(Kestrel::eTaskID taskID, const std::string& key, bool defaultValue,
                                   bool bRawKey);
    static void SetTaskSettingInt(Kestrel::eTaskID taskID, const std::string& key, int value, bool bRawKey,
                                  bool backup);
    static int GetTaskSettingInt(Kestrel::eTaskID taskID, const std::string& key, int defaultValue,
                                 bool bRawKey);
    static void SetTaskSettingFloat(Kestrel::eTaskID taskID, const std::string& key, float value,
                                    bool bRawKey, bool backup);
    static float GetTaskSettingFloat(Kestrel::eTaskID taskID, const std::string& key, float defaultValue,
                                     bool bRawKey);
    static void SetTaskSettingString(Kestrel::eTaskID taskID, const std::string& key,
                                     const std::string& value, bool bRawKey, bool backup);
    static std::string GetTaskSettingString(Kestrel::eTaskID taskID, const std::string& key,
                                            const std::string& defaultValue, bool bRawKey);
    // Settings shared by all tasks: "Public_Task_" + key.
    static std::string GetPublicSettingRealKey(const std::string& key);
    static void SetPublicSettingBool(const std::string& key, bool value, bool backup);
    static bool GetPublicSettingBool(const std::string& key, bool defaultValue);
    static void SetPublicSettingInt(const std::string& key, int value, bool backup);
    static int GetPublicSettingInt(const std::string& key, int defaultValue);
    static void SetPublicSettingFloat(const std::string& key, float value, bool backup);
    static float GetPublicSettingFloat(const std::string& key, float defaultValue);
    static void SetPublicSettingString(const std::string& key, const std::string& value, bool backup);
    static std::string GetPublicSettingString(const std::string& key, const std::string& defaultValue);

    // ---- countdowns (Unix seconds of server time)
    static void SetCountDownFireDate(Kestrel::eTaskID taskId, int date);
    static int GetCountDownFireDate(Kestrel::eTaskID taskId);
    static void SetTaskStartCountDown(Kestrel::eTaskID taskId, int duration);
    static float GetTaskRemainTimes(Kestrel::eTaskID taskId, bool minIsZero);

    // ---- pop-up flows of the home screen
    // Starts the launch flow; returns at once.
    void ShowAppLaunchNotification();
    // Ends the launch flow; keeps only the force-show tasks and drops the remaining-flow callback.
    void StopShowAppLaunchNotification();
    // Shows the launch pop-ups kept back, then calls back (at once when none is left).
    void ShowRemainingAppLaunchNotifications(TaskFlowFinished callback);
    // Shows every due back-to-home pop-up one after another, then calls back.
    void ShowBackToHomeNotification(TaskFlowFinished callback);
    bool WillShowAppLaunchNotification() const { return willShowAppLaunchNotification; }
    bool AppLaunchIsShowing() const { return appLaunchIsShowing; }

private:
    friend class TasksMgrTicker;
    void BuildRegistry();
    // Calls fn on every accepted task in list order; a task that throws is logged and skipped.
    void ForEachUserTask(const char* hook, const std::function<void(BaseTask&)>& fn);
    static bool Guard(const char* hook, BaseTask* task, const std::function<void()>& fn);
    void CheckVersion();
    void CheckNewDay();
    void OnUpdateTime();
    void ShowAppLaunchNotificationInner();
    void ShowRemainingAppLaunchNotificationsInner();
    void ShowBackToHomeNotificationInner();

    float timer = 1;
    float delatTime = 0;
    std::vector<std::unique_ptr<BaseTask>> basicTasks;
    bool m_bRegistryBuilt = false;
    std::shared_ptr<const TaskList> userTasks;
    TaskList sortedUserTasks;
    std::shared_ptr<TaskList> sortedAppLaunchTasks;
    bool userTasksIsInit = false;
    bool isRunning = false;
    size_t taskProcessStep = 0;
    bool willShowAppLaunchNotification = false;
    bool appLaunchIsShowing = false;
    std::map<Kestrel::eTaskAppLaunchGroup, bool> appLaunchGroupShowedStatus;
    TaskFlowFinished showRemainingAppLaunchFinishedCallback;
    TaskFlowFinished showBackToHomeNotificationFinishedCallback;
    // Each flow run has its own generation, so a pop-up of an earlier run that reports late does
    // not move the current one.
    int m_launchRun = 0;
    int m_remainingRun = 0;
    int m_backToHomeRun = 0;
    int m_startCount = 0;
    bool m_bBackground = false;
};

// Ticks the task manager every frame on game time.
class TasksMgrTicker : public engine::Component {
public:
    void OnUpdate() override;
};
