#pragma once
// The level-up rewards as a task: a launch and back-to-home pop-up of group LevelUpReward. It
// keeps the levels of the last level gain (task settings "OldLevel" and "NewLevel", backed up) for
// its pop-up; the rewards and their dialogs come with the level-reward feature, so nothing is due
// yet, and a pop-up asked for anyway finishes at once.
#include "meta/BasicTaskCreator.h"

class TaskLevelUpReward : public BasicTaskCreator<TaskLevelUpReward> {
public:
    TaskLevelUpReward() {
        Identity(Kestrel::eTaskID::LevelUpReward, "LevelUpReward", 1,
                 Kestrel::eTaskAppLaunchGroup::LevelUpReward, Kestrel::eTaskAppLaunchPriority::LevelUpReward);
    }
    bool hasAppLaunchNotificationUI() override { return false; }
    bool hasBackToHomeNotificationUI() override { return false; }
    void ShowAppLaunchNotificationUI(TaskProcessFinishedCallback finishedCallback) override {
        if (finishedCallback) finishedCallback();
    }
    void ShowBackToHomeNotificationUI(TaskProcessFinishedCallback finishedCallback) override {
        if (finishedCallback) finishedCallback();
    }
    // The data store's level gain.
    void LevelUp(int oldLevel, int newLevel) {
        SetSettingInt("OldLevel", oldLevel, false, true);
        SetSettingInt("NewLevel", newLevel, false, true);
    }
};
