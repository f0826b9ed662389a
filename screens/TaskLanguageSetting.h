#pragma once
// The first-start language choice as a task: a force-show launch pop-up of group LanguageSetting.
// The language dialog comes with the language feature; until then nothing is due, and a pop-up
// asked for anyway finishes at once.
#include "meta/BasicTaskCreator.h"

class TaskLanguageSetting : public BasicTaskCreator<TaskLanguageSetting> {
public:
    TaskLanguageSetting() {
        Identity(Kestrel::eTaskID::LanguageSetting, "LanguageSetting", 1,
                 Kestrel::eTaskAppLaunchGroup::LanguageSetting,
                 Kestrel::eTaskAppLaunchPriority::LanguageSetting);
        isAppLaunchForceToShow = true;
    }
    bool hasAppLaunchNotificationUI() override { return false; }
    void OnStart() override {}
    void ShowAppLaunchNotificationUI(TaskProcessFinishedCallback finishedCallback) override {
        if (finishedCallback) finishedCallback();
    }
};
