#pragma once
// The task manager as far as the start-up and the game controller drive it: the application's
// background and foreground, the level-up after a win, and the two pop-up flows of the home
// screen. No retention task is registered yet, so the flows have nothing to show: each finishes
// at once and calls its callback.
#include "framework/Singleton.h"

#include <functional>

class TasksMgr : public Kestrel::TMonoSingleton<TasksMgr> {
public:
    using FlowCallback = std::function<void()>;

    void OnStart();
    bool IsRunning() const { return m_bRunning; }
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
    bool m_bRunning = false;
    bool m_bBackground = false;
    FlowCallback m_remainingCallback;
};
