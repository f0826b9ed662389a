#pragma once
// The evening reminders: the daily-task reminder 11400 at 19:30 when one or two daily tasks were
// claimed today, and thirty evenings at 19:45 (11600 .. 11629) with rotating texts.
// Setting: "NightPushStrIndex" (not backed up).
#include "meta/PushTaskBase.h"

class TaskNightPush : public PushTaskBase<TaskNightPush> {
public:
    static constexpr int kDailyTaskPushId = 11400;
    static constexpr int kNightPushId = 11600;
    static constexpr int kNights = 30;
    TaskNightPush() { Identity(Kestrel::eTaskID::TaskNightPush, "NightPush", 1); }
    void Plan() override;
    void CheckWakeUp() override;
};
