#pragma once
// A local-notification task: the evening and Saturday reminders, planned when the app goes to the background.
// Its hooks are the six of every notification task; the notifications themselves come with the notification
// feature, so they plan nothing yet.
#include "meta/BasicTaskCreator.h"

class TaskNightPush : public BasicTaskCreator<TaskNightPush> {
public:
    TaskNightPush() { Identity(Kestrel::eTaskID::TaskNightPush, "NightPush", 1); }
    void OnAccept() override {}
    void OnStart() override {}
    void OnEnterBackground() override {}
    void OnEnterForeground() override {}
    void OnApplicationQuit() override {}
    void OnRefreshPush() override {}
};
