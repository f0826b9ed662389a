#pragma once
// The local notifications' switches, as far as the settings panel shows them: the master switch and
// the reward and common switches, each on by default (stored "QoPush_" + name, 1 on, 0 off, with
// backup). A change re-plans the notifications of every task.
#include "framework/Singleton.h"

class QoPush : public Kestrel::TMonoSingleton<QoPush> {
public:
    static constexpr const char* kBasePushKey = "QoPush_BashPushOpen";
    static constexpr const char* kRewardPushKey = "QoPush_RewardPushOpen";
    static constexpr const char* kCommonPushKey = "QoPush_CommonPushOpen";

    bool basePushIsOpen() const;
    void basePushIsOpen(bool value);
    bool rewardPushIsOpen() const;
    void rewardPushIsOpen(bool value);
    bool commonPushIsOpen() const;
    void commonPushIsOpen(bool value);

    // Every task re-plans or cancels its notifications under the new switches.
    void RefreshNotification();
    int refreshCount() const { return m_refreshCount; }

private:
    int m_refreshCount = 0;
};
