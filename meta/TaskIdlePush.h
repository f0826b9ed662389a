#pragma once
// The idle reminder (11200): planned 180 s after a pause, moved into 08:00-20:00, from the second
// pause after the player came back from a reminder; its text rotates through five terms.
// Settings (not backed up): "PauseTimes", "PauseTimeStamp", "PushAppearTime", "PushStrIndex".
#include "meta/BasicTaskCreator.h"

#include <array>

class TaskIdlePush : public BasicTaskCreator<TaskIdlePush> {
public:
    static constexpr int kPushId = 11200;
    static constexpr std::array<const char*, 5> kPushStrs{"IdlePush1", "IdlePush2", "IdlePush3", "IdlePush4",
                                                          "IdlePush5"};
    TaskIdlePush() { Identity(Kestrel::eTaskID::TaskIdlePush, "IdlePush", 1); }
    void OnAccept() override {}
    void OnStart() override;
    void OnEnterBackground() override;
    void OnEnterForeground() override;
    void OnApplicationQuit() override { Plan(); }
    void OnRefreshPush() override;

    void Plan();
    void Arrival();
};
