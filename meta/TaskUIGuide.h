#pragma once
// The guide step inside both pop-up flows (group UIGuide, from level 2): always due; it asks the
// home screen for a guide and waits for its end when one is shown, else finishes at once.
#include "meta/BasicTaskCreator.h"

class TaskUIGuide : public BasicTaskCreator<TaskUIGuide> {
public:
    TaskUIGuide() {
        Identity(Kestrel::eTaskID::UIGuide, "UIGuide", 2, Kestrel::eTaskAppLaunchGroup::UIGuide,
                 Kestrel::eTaskAppLaunchPriority::UIGuide);
    }
    bool hasAppLaunchNotificationUI() override { return true; }
    bool hasBackToHomeNotificationUI() override { return true; }
    void ShowAppLaunchNotificationUI(TaskProcessFinishedCallback finishedCallback) override;
    void ShowBackToHomeNotificationUI(TaskProcessFinishedCallback finishedCallback) override;
    // The guide steps are over: the flow that waits for them goes on.
    void SetAllGuideFinished();
    bool AllGuideFinished() const { return m_bAllFinished; }
    // -1 nothing waits, 0 the launch pop-up waits, 1 the back-to-home pop-up waits.
    int showType() const { return m_showType; }

private:
    void Show(ProcessType type);
    int m_showType = -1;
    bool m_bAllFinished = false;
};
