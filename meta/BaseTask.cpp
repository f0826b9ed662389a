/*
 * Holds what tasks share: storing the callbacks of their pop-ups, running a callback so that a
 * repeated report does nothing, and forwarding settings to TasksMgr. The setters and getters keep
 * no value here. Each passes taskId along, so a task needs its id before it touches a setting.
 */
#include "meta/BaseTask.h"

#include "meta/TasksMgr.h"

// Nothing here runs the stored callback; an override that shows a pop-up must do so when it ends,
// for example through InvokeAndClear.
void BaseTask::ShowAppLaunchNotificationUI(TaskProcessFinishedCallback finishedCallback) {
    showAppLaunchNotificationUICallback = std::move(finishedCallback);
}

void BaseTask::ShowBackToHomeNotificationUI(TaskProcessFinishedCallback finishedCallback) {
    showBackToHomeNotificationUICallback = std::move(finishedCallback);
}

BaseTask::TaskProcessFinishedCallback BaseTask::Once(TaskProcessFinishedCallback callback) {
    // std::function can be copied, so the pending callback sits behind a shared pointer: all
    // copies of the wrapper empty the same slot, and whichever is called first runs it.
    auto pending = std::make_shared<TaskProcessFinishedCallback>(std::move(callback));
    return [pending] {
        TaskProcessFinishedCallback call = std::move(*pending);
        *pending = nullptr;
        if (call) call();
    };
}

void BaseTask::InvokeAndClear(TaskProcessFinishedCallback& callback) {
    TaskProcessFinishedCallback call = std::move(callback);
    // A moved-from std::function may still hold something, hence the explicit null. Clearing
    // before the call also lets the callback store a new one here without losing it.
    callback = nullptr;
    if (call) call();
}

void BaseTask::SetSettingBool(const std::string& setting, bool value, bool bRawKey, bool backup) {
    TasksMgr::SetTaskSettingBool(taskId, setting, value, bRawKey, backup);
}
void BaseTask::SetSettingInt(const std::string& setting, int value, bool bRawKey, bool backup) {
    TasksMgr::SetTaskSettingInt(taskId, setting, value, bRawKey, backup);
}
void BaseTask::SetSettingFloat(const std::string& setting, float value, bool bRawKey, bool backup) {
    TasksMgr::SetTaskSettingFloat(taskId, setting, value, bRawKey, backup);
}
void BaseTask::SetSettingString(const std::string& setting, const std::string& value, bool bRawKey,
                                bool backup) {
    TasksMgr::SetTaskSettingString(taskId, setting, value, bRawKey, backup);
}
bool BaseTask::GetSettingBool(const std::string& setting, bool defaultValue, bool bRawKey) const {
    return TasksMgr::GetTaskSettingBool(taskId, setting, defaultValue, bRawKey);
}
int BaseTask::GetSettingInt(const std::string& setting, int defaultValue, bool bRawKey) const {
    return TasksMgr::GetTaskSettingInt(taskId, setting, defaultValue, bRawKey);
}
float BaseTask::GetSettingFloat(const std::string& setting, float defaultValue, bool bRawKey) const {
    return TasksMgr::GetTaskSettingFloat(taskId, setting, defaultValue, bRawKey);
}
std::string BaseTask::GetSettingString(const std::string& setting, const std::string& defaultValue,
                                       bool bRawKey) const {
    return TasksMgr::GetTaskSettingString(taskId, setting, defaultValue, bRawKey);
}
