#pragma once
// The noon reminders: tomorrow at 12:30 with yesterday's rounds and the best score (11500, until it
// has woken the player once), and the next four Saturdays at 12:30 (11700 .. 11703).
// Settings (backed up): "NextNoonIsPushed", "SatNoonPushStrIndex".
#include "meta/PushTaskBase.h"

class TaskNoonPush : public PushTaskBase<TaskNoonPush> {
public:
    static constexpr int kNextNoonPushId = 11500;
    static constexpr int kSaturdayPushId = 11700;
    static constexpr int kSaturdays = 4;
    TaskNoonPush() { Identity(Kestrel::eTaskID::TaskNoonPush, "NoonPush", 1); }
    void Plan() override;
    void CheckWakeUp() override;
};
