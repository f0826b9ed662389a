#pragma once
// The task manager as far as the start-up and the game controller drive it: starting the tasks
// at every start of scene "game", the application's background and foreground, the level-up
// after a win, and the two pop-up flows of the home screen. It survives scene loads. No retention
// task is registered yet, so the flows have nothing to show: each finishes at once and calls its
// callback.
//
// Its start is the operation OnStart, called by the start-up; the component itself stays disabled
// so that the engine's own first-frame call of that name does not start the tasks a second time.
#include "framework/Singleton.h"

#include <functional>

class TasksMgr : public Kestrel::TMonoSingleton<TasksMgr> {
public:
    using FlowCallback = std::function<void()>;

    void OnSingletonInit() override { SetEnabled(false); }
    // Starts the tasks, then marks the manager running.
    void OnStart() override;
    bool IsRunning() const { return isRunning; }
    int startCount() const { return m_startCount; }

    void OnEnterBackground();
    void OnEnterForeground();
    bool InBackground() const { return m_bBackground; }
    // New user tasks after a recorded win.
    void OnLevelUp();

    // The app-launch pop-ups, sorted by priority, one per group; returns at once.
    void ShowAppLaunchNotification();
    // The back-to-home pop-ups one after another; the callback runs when the flow has finished.
    void ShowBackToHomeNotification(FlowCallback callback);
    // The app-launch pop-ups not shown yet; the callback runs when the flow has finished.
    void ShowRemainingAppLaunchNotifications(FlowCallback callback);
    // Drops the pending app-launch pop-ups that are not forced, and the remaining-flow callback.
    void StopShowAppLaunchNotification();

private:
    bool isRunning = false;
    int m_startCount = 0;
    bool m_bBackground = false;
    FlowCallback m_remainingCallback;
};
