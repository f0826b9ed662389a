#pragma once
// The A/B code holder: the native data-change message with the key "ab_code" reaches this callback.
#include <functional>

class MvABTest {
public:
    using ABIsDefindCallback = std::function<void(int abcode)>;
    // Nothing in the game sets it.
    static inline ABIsDefindCallback eventReady;
};
