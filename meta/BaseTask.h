#pragma once
// The base of every retention task. The task manager owns one object of each task class and calls
// its hooks: at start-up, once a second (count-down tasks), at a new calendar day, when the app
// goes to the background and comes back, when it quits, after every won deal and when the
// notification switches change. A task with a pop-up answers whether it has one now and shows it;
// it then calls the callback it was given exactly once, when the pop-up is finished (also when it
// decides to show nothing).
//
// A task keeps its own settings in the preferences store under "Task_" + its id + "_" + the
// setting's name (the name alone when the key is raw).
#include "meta/TaskTypes.h"

#include <functional>
#include <memory>
#include <string>

class BaseTask {
public:
    using TaskProcessFinishedCallback = std::function<void()>;
    enum class ProcessType : int { AppLaunch = 0, BackToHomeNotification = 1 };

    BaseTask() = default;
    BaseTask(const BaseTask&) = delete;
    BaseTask& operator=(const BaseTask&) = delete;
    virtual ~BaseTask() = default;

    Kestrel::eTaskID taskId = Kestrel::eTaskID::Start;
    std::string taskName;
    // Level (wins + 1) from which the task is accepted.
    int taskMinLevel = 1;
    Kestrel::eTaskAppLaunchGroup taskAppLaunchGroup = Kestrel::eTaskAppLaunchGroup::UnSet;
    Kestrel::eTaskAppLaunchPriority taskAppLaunchPriority = Kestrel::eTaskAppLaunchPriority::None;
    // The launch pop-up waits for data: the launch flow passes it over and retries.
    bool isAppLaunchNotificationWaitingForLoad = false;
    // The launch pop-up survives the start of a deal and is shown on the way back home.
    bool isAppLaunchForceToShow = false;
    bool isRepeat = false;
    // The task gets OnUpdateTime every second.
    bool isCountDown = false;
    TaskProcessFinishedCallback showAppLaunchNotificationUICallback;
    TaskProcessFinishedCallback showBackToHomeNotificationUICallback;

    virtual void OnVersionUpgrade(const std::string& oldVersion) { (void)oldVersion; }
    virtual Kestrel::eTaskType taskType() const { return Kestrel::eTaskType::Base; }
    virtual bool hasAppLaunchNotificationUI() { return false; }
    virtual bool hasBackToHomeNotificationUI() { return false; }
    virtual void OnAccept() {}
    virtual void OnPurchaseSuccessed() {}
    virtual void OnStart() {}
    virtual void OnEnterBackground() {}
    virtual void OnEnterForeground() {}
    virtual void OnApplicationQuit() {}
    virtual void OnUpdateTime() {}
    virtual void OnNewDay() {}
    virtual void OnLevelUp() {}
    virtual void OnRefreshPush() {}
    virtual void DoBackToHomeInit() {}
    // The base keeps the callback and shows nothing.
    virtual void ShowAppLaunchNotificationUI(TaskProcessFinishedCallback finishedCallback);
    virtual void ShowBackToHomeNotificationUI(TaskProcessFinishedCallback finishedCallback);

    // A callback that runs the given one at most once, however often it is called (a dialog's
    // final button and its destruction may both report the end of one pop-up).
    static TaskProcessFinishedCallback Once(TaskProcessFinishedCallback callback);
    // Runs and clears a stored callback.
    static void InvokeAndClear(TaskProcessFinishedCallback& callback);

protected:
    void SetSettingBool(const std::string& setting, bool value, bool bRawKey = false, bool backup = true);
    void SetSettingInt(const std::string& setting, int value, bool bRawKey = false, bool backup = true);
    void SetSettingFloat(const std::string& setting, float value, bool bRawKey = false, bool backup = true);
    void SetSettingString(const std::string& setting, const std::string& value, bool bRawKey = false,
                          bool backup = true);
    bool GetSettingBool(const std::string& setting, bool defaultValue, bool bRawKey = false) const;
    int GetSettingInt(const std::string& setting, int defaultValue, bool bRawKey = false) const;
    float GetSettingFloat(const std::string& setting, float defaultValue, bool bRawKey = false) const;
    std::string GetSettingString(const std::string& setting, const std::string& defaultValue,
                                 bool bRawKey = false) const;
};

class BasicTask : public BaseTask {
public:
    Kestrel::eTaskType taskType() const override { return Kestrel::eTaskType::BasicTask; }

protected:
    // Fills the identity fields.
    void Identity(Kestrel::eTaskID id, const char* name, int minLevel,
                  Kestrel::eTaskAppLaunchGroup group = Kestrel::eTaskAppLaunchGroup::UnSet,
                  Kestrel::eTaskAppLaunchPriority priority = Kestrel::eTaskAppLaunchPriority::None) {
        taskId = id;
        taskName = name;
        taskMinLevel = minLevel;
        taskAppLaunchGroup = group;
        taskAppLaunchPriority = priority;
    }
};
