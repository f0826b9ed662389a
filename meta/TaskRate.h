#pragma once
// The rating pop-up on the way back home, accepted from level 6. The rate dialog comes with the
// rating feature; until then the pop-up is never due, and one asked for anyway finishes at once.
#include "meta/BasicTaskCreator.h"

class TaskRate : public BasicTaskCreator<TaskRate> {
public:
    TaskRate() { Identity(Kestrel::eTaskID::Rate, "Rate", 6); }
    bool hasBackToHomeNotificationUI() override { return false; }
    void ShowBackToHomeNotificationUI(TaskProcessFinishedCallback finishedCallback) override {
        if (finishedCallback) finishedCallback();
    }
};
