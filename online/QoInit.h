#pragma once
// The social template's start-up component: starts the platform when the game's own start-up has
// not, then makes the kept object "Global" with the server client, the timers, the remote
// configuration and the lives regenerator bound to the stored lives, and reads the mail and the
// friends of a logged-in player. Nothing in this game creates it; it must not run before the
// game's own start-up.
#include "engine/Object.h"

#include <string>

class QoInit : public engine::Component {
public:
    // The template "Global" is made from.
    std::string globalTemplate = "GlobalRes";

    void OnCreate() override;
};
