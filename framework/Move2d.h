#pragma once
// A straight move of the local x and y to a target in a time; lands exactly on the target and then
// removes itself.
#include "engine/Math.h"
#include "engine/Object.h"

class Move2d : public engine::Component {
public:
    engine::Vec2 to;
    float duration = 0;
    engine::Vec2 units; // speed per second
    bool stopped = false;
    float delta = 0; // seconds so far

    void OnStart() override;
    void OnUpdate() override;
};
