#pragma once
// The rating pop-up on the way back home, accepted from level 6: due while the rate dialog has
// never been shown and the remote configuration lets it show by itself.
#include "meta/BasicTaskCreator.h"

class TaskRate : public BasicTaskCreator<TaskRate> {
public:
    TaskRate() { Identity(Kestrel::eTaskID::Rate, "Rate", 6); }
    bool hasBackToHomeNotificationUI() override;
    // Opens the rate dialog; its close ends the pop-up.
    void ShowBackToHomeNotificationUI(TaskProcessFinishedCallback finishedCallback) override;
};
