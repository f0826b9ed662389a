#include "meta/TaskUIGuide.h"

#include "app/UIMgr.h"
#include "screens/BottomPanel.h"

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
    // The home screen's bottom bar runs the back-to-home guide and says whether one is on screen
    // (it ends with the guide-over message). Without the bar there is nothing to wait for.
    bool guideOnScreen = false;
    if (UIMgr* ui = UIMgr::Current())
        if (engine::SceneObject* bar = ui->GetOpenedUIPanelByName(Kestrel::eUIClassName::BottomPanel))
            if (auto* bottom = bar->GetComponent<BottomPanel>())
                guideOnScreen = bottom->ProcessBackToHomeGuide();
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
