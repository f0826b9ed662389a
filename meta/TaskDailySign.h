#pragma once
// The seven-day sign-in as a task: accepted from level 2, its launch pop-up (group DailyBonus,
// force-show, repeating) and its back-to-home pop-up. The sign-in itself, its dialog and its
// notification come with the sign-in feature; until then nothing is due, and a pop-up asked for
// anyway finishes at once.
#include "meta/BasicTaskCreator.h"

class TaskDailySign : public BasicTaskCreator<TaskDailySign> {
public:
    TaskDailySign() {
        Identity(Kestrel::eTaskID::DailySign, "DailySign", 2, Kestrel::eTaskAppLaunchGroup::DailyBonus,
                 Kestrel::eTaskAppLaunchPriority::DailyBonnus);
        isAppLaunchForceToShow = true;
        isRepeat = true;
    }
    bool hasAppLaunchNotificationUI() override { return false; }
    bool hasBackToHomeNotificationUI() override { return false; }
    void ShowAppLaunchNotificationUI(TaskProcessFinishedCallback finishedCallback) override {
        if (finishedCallback) finishedCallback();
    }
    void ShowBackToHomeNotificationUI(TaskProcessFinishedCallback finishedCallback) override {
        if (finishedCallback) finishedCallback();
    }
    // Whether the first sign-in is still ahead (its double-reward guide is due then).
    bool HasGuideFunction() const { return false; }
};
