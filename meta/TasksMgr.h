#pragma once
// The task manager, as far as the start-up calls it: starting the tasks at every start of scene
// "game". It survives scene loads.
//
// Its start is the operation OnStart, called by the start-up; the component itself stays disabled
// so that the engine's own first-frame call of that name does not start the tasks a second time.
#include "framework/Singleton.h"

class TasksMgr : public Kestrel::TMonoSingleton<TasksMgr> {
public:
    void OnSingletonInit() override { SetEnabled(false); }
    // Starts the tasks, then marks the manager running.
    void OnStart() override;
    bool IsRunning() const { return isRunning; }
    int startCount() const { return m_startCount; }

private:
    bool isRunning = false;
    int m_startCount = 0;
};
