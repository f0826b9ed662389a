#pragma once
// The daily-challenge task: it plans no notification, so its hooks do nothing.
#include "meta/BasicTaskCreator.h"

class TaskDailyChallenge : public BasicTaskCreator<TaskDailyChallenge> {
public:
    TaskDailyChallenge() { Identity(Kestrel::eTaskID::TaskDailyChallenge, "DailyChallenge", 1); }
    void OnAccept() override {}
    void OnStart() override {}
    void OnEnterBackground() override {}
    void OnEnterForeground() override {}
    void OnApplicationQuit() override {}
    void OnRefreshPush() override {}
    void RefreshNotification() {}
};
