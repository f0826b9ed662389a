#pragma once
// The notification tasks that plan from scratch on every background, quit and switch change, and
// check their wake-ups at start and on return.
#include "meta/BasicTaskCreator.h"

template <class T> class PushTaskBase : public BasicTaskCreator<T> {
public:
    void OnAccept() override {}
    void OnStart() override { CheckWakeUp(); }
    void OnEnterBackground() override { Plan(); }
    void OnEnterForeground() override { CheckWakeUp(); }
    void OnApplicationQuit() override { Plan(); }
    void OnRefreshPush() override { Plan(); }

    virtual void Plan() = 0;
    virtual void CheckWakeUp() = 0;
};
