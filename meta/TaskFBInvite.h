#pragma once
// The messenger-invite pop-up, accepted from level 6 and never due.
#include "meta/BasicTaskCreator.h"

class TaskFBInvite : public BasicTaskCreator<TaskFBInvite> {
public:
    TaskFBInvite() { Identity(Kestrel::eTaskID::FBInvite, "FBInvite", 6); }
    bool hasBackToHomeNotificationUI() override { return false; }
    void ShowBackToHomeNotificationUI(TaskProcessFinishedCallback finishedCallback) override {
        if (finishedCallback) finishedCallback();
    }
};
