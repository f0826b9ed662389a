#include "meta/TasksMgr.h"

#include "engine/Log.h"

void TasksMgr::OnStart() {
    ++m_startCount;
    isRunning = true;
}

void TasksMgr::OnEnterBackground() {
    m_bBackground = true;
}

void TasksMgr::OnEnterForeground() {
    m_bBackground = false;
}

void TasksMgr::OnLevelUp() {}

void TasksMgr::ShowAppLaunchNotification() {
    engine::Log::Info("tasks", "app-launch pop-ups: none");
}

void TasksMgr::ShowBackToHomeNotification(FlowCallback callback) {
    engine::Log::Info("tasks", "back-to-home pop-ups: none");
    if (callback) callback();
}

void TasksMgr::ShowRemainingAppLaunchNotifications(FlowCallback callback) {
    engine::Log::Info("tasks", "remaining app-launch pop-ups: none");
    m_remainingCallback = nullptr;
    if (callback) callback();
}

void TasksMgr::StopShowAppLaunchNotification() {
    m_remainingCallback = nullptr;
}
