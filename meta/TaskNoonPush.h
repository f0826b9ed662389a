#pragma once
// The noon reminders: tomorrow at 12:30 with yesterday's rounds and the best score (11500, until it
// has woken the player once), and the next four Saturdays at 12:30 (11700 .. 11703).
// Settings (backed up): "NextNoonIsPushed", "SatNoonPushStrIndex".
#include "meta/BasicTaskCreator.h"

class TaskNoonPush : public BasicTaskCreator<TaskNoonPush> {
public:
    static constexpr int kNextNoonPushId = 11500;
    static constexpr int kSaturdayPushId = 11700;
    static constexpr int kSaturdays = 4;
    TaskNoonPush() { Identity(Kestrel::eTaskID::TaskNoonPush, "NoonPush", 1); }
    void OnAccept() override {}
    void OnStart() override { CheckWakeUp(); }
    void OnEnterBackground() override { Plan(); }
    void OnEnterForeground() override { CheckWakeUp(); }
    void OnApplicationQuit() override { Plan(); }
    void OnRefreshPush() override { Plan(); }

    void Plan();
    void CheckWakeUp();
};
