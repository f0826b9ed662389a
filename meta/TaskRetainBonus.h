#pragma once
// The retain bonus as a task: accepted from level 2, a force-show launch pop-up of group
// RetainBonus. The bonus wheel and the server reward come with that feature; until then nothing is
// due, and a pop-up asked for anyway finishes at once.
#include "meta/BasicTaskCreator.h"

class TaskRetainBonus : public BasicTaskCreator<TaskRetainBonus> {
public:
    TaskRetainBonus() {
        Identity(Kestrel::eTaskID::RetainBonus, "RetainBonus", 2, Kestrel::eTaskAppLaunchGroup::RetainBonus,
                 Kestrel::eTaskAppLaunchPriority::RetainBonus);
        isAppLaunchForceToShow = true;
    }
    bool hasAppLaunchNotificationUI() override { return false; }
    void ShowAppLaunchNotificationUI(TaskProcessFinishedCallback finishedCallback) override {
        if (finishedCallback) finishedCallback();
    }
};
