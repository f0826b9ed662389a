#pragma once
// The game-server client's network component, next to QoIServer on "Global".
#include "engine/Object.h"

class Network : public engine::Component {
public:
    static Network* current() { return s_current.Get(); }
    void OnCreate() override { s_current = engine::Handle<Network>(this); }

private:
    static inline engine::Handle<Network> s_current;
};
