#pragma once
// Creates the receiver of native messages and starts the bridge.
#include "engine/Object.h"

class VxNimboMessenger;

class Platform {
public:
    // False until Init has run in this process.
    static inline bool isInited = false;
    // The receiver held (none until NimboMessenger is read).
    static inline engine::Handle<VxNimboMessenger> nimboMessenger;

    // The receiver: when none is held and the application is not quitting, the component on the
    // scene object "NimboMessenger" (added to an existing object, or a new object kept across
    // scene loads). Null while quitting without one.
    static VxNimboMessenger* NimboMessenger();
    // Once per process: makes sure of the receiver and starts the purchase front.
    static void Init();
    // Whether the no-ads purchase is owned.
    static bool IsNoADs();

    // Forgets the process state (tests).
    static void Reset();
};
