/*
 * Holds the single, program-wide set of hooks, which Reset replaces with a default-constructed
 * one.
 */
#include "app/PlayerServiceHooks.h"

namespace {
PlayerServiceHooks s_hooks;
}

PlayerServiceHooks& PlayerServiceHooks::Get() {
    return s_hooks;
}

void PlayerServiceHooks::Reset() {
    s_hooks = PlayerServiceHooks{};
}
