#pragma once
// A local-notification task: the idle reminder: a local notification planned when the app goes to the
// background. Its hooks are the six of every notification task; the notifications themselves come with the
// notification feature, so they plan nothing yet.
#include "meta/BasicTaskCreator.h"

class TaskIdlePush : public BasicTaskCreator<TaskIdlePush> {
public:
    TaskIdlePush() { Identity(Kestrel::eTaskID::TaskIdlePush, "IdlePush", 1); }
    void OnAccept() override {}
    void OnStart() override {}
    void OnEnterBackground() override {}
    void OnEnterForeground() override {}
    void OnApplicationQuit() override {}
    void OnRefreshPush() override {}
};
