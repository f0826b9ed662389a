#pragma once
// The daily-challenge task as far as the end of a deal calls it.
#include "framework/Singleton.h"

class TaskDailyChallenge : public Kestrel::TSingleton<TaskDailyChallenge> {
public:
    // An empty hook.
    void RefreshNotification() {}
};
