#pragma once
// The retain bonus: when the task system starts it asks the game server whether a reward waits
// for this device; a lucky-wheel spin or one or two chests of coins are then shown as the launch
// pop-up of group RetainBonus (force-show). With no server the task waits quietly and the launch
// flow passes it over.
#include "meta/BasicTaskCreator.h"

struct QoReward;

class TaskRetainBonus : public BasicTaskCreator<TaskRetainBonus> {
public:
    TaskRetainBonus() {
        Identity(Kestrel::eTaskID::RetainBonus, "RetainBonus", 2, Kestrel::eTaskAppLaunchGroup::RetainBonus,
                 Kestrel::eTaskAppLaunchPriority::RetainBonus);
        isAppLaunchForceToShow = true;
    }
    ~TaskRetainBonus() override;

    void OnStart() override;
    bool hasAppLaunchNotificationUI() override;
    void ShowAppLaunchNotificationUI(TaskProcessFinishedCallback finishedCallback) override;
    void OnRewardData(const QoReward& reward);
};
