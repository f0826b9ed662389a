#pragma once
// The game-server client. It lives on the process-wide object "Global" from the start of scene
// "game"; its requests come with the online features.
#include "engine/Object.h"

class QoIServer : public engine::Component {
public:
    static QoIServer* current() { return s_current.Get(); }
    void OnCreate() override { s_current = engine::Handle<QoIServer>(this); }

private:
    static inline engine::Handle<QoIServer> s_current;
};
