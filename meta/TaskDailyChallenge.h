#pragma once
// The daily-challenge task: it plans no notification; it owns the pruning of the won-challenge
// records that the day check runs (PlayerServiceHooks.pruneDailyChallengeRecords).
#include "framework/Utils.h"
#include "meta/BasicTaskCreator.h"

#include <string>
#include <vector>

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

    struct PruneResult {
        bool removed = false;       // some record was dropped
        bool removedFuture = false; // a record of this month dated after today was dropped
    };
    // Drops the records ("month-day-flag") that no calendar can show any more: months other than
    // this and the previous one; after a new year without a recording, all but December and
    // January in the January right after; this month's days after today (a clock set back).
    // Records without three fields stay.
    static PruneResult PruneRecords(std::vector<std::string>& records, int lastChallengeYear,
                                    const Utils::DateTime& now);
    // The day check's step on the data store: prunes, stores (or deletes the emptied key) and
    // recounts this month's medal when a future day was dropped.
    static void DeleteUselessChallengeRecords();
};
