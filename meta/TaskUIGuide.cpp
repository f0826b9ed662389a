#include "meta/TaskUIGuide.h"

void TaskUIGuide::ShowAppLaunchNotificationUI(TaskProcessFinishedCallback finishedCallback) {
    showAppLaunchNotificationUICallback = std::move(finishedCallback);
    Show(ProcessType::AppLaunch);
}

void TaskUIGuide::ShowBackToHomeNotificationUI(TaskProcessFinishedCallback finishedCallback) {
    showBackToHomeNotificationUICallback = std::move(finishedCallback);
    Show(ProcessType::BackToHomeNotification);
}

void TaskUIGuide::Show(ProcessType type) {
    m_showType = -1;
    // The home screen's bottom bar runs the back-to-home guide; it shows none on screen, so the
    // step is over at once (the bar is a panel of the whole game scene, so it is there to ask).
    const bool guideOnScreen = false;
    if (guideOnScreen) {
        m_showType = type == ProcessType::AppLaunch ? 0 : 1;
        return;
    }
    InvokeAndClear(type == ProcessType::AppLaunch ? showAppLaunchNotificationUICallback
                                                  : showBackToHomeNotificationUICallback);
}

void TaskUIGuide::SetAllGuideFinished() {
    m_bAllFinished = true;
    if (m_showType == -1) return;
    const int waiting = m_showType;
    m_showType = -1;
    InvokeAndClear(waiting == 0 ? showAppLaunchNotificationUICallback : showBackToHomeNotificationUICallback);
}
