#pragma once
// The messenger-invite pop-up, accepted from level 6 and never due.
#include "meta/BasicTaskCreator.h"

class TaskFBInvite : public BasicTaskCreator<TaskFBInvite> {
public:
    TaskFBInvite() { Identity(Kestrel::eTaskID::FBInvite, "FBInvite", 6); }
    bool hasBackToHomeNotificationUI() override { return false; }
    // Opens the messenger invite; the pop-up ends when its dialog closes, or at once when the
    // share sheet opened directly.
    void ShowBackToHomeNotificationUI(TaskProcessFinishedCallback finishedCallback) override;
};
