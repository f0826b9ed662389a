#pragma once
// Spins an object about its own z axis for a time (or for ever), then puts its rotation back.
#include "engine/Object.h"

class Rotate : public engine::Component {
public:
    bool forever = false;
    float rotateTime = 0; // seconds left
    float rotateSpeed = 60;
    float direction = 1;
    float speedFactor = 1;
    float oriLocalEulerAngles = 0;

    float GetRotateDegrees(float dt) const { return -(speedFactor * rotateSpeed * direction * dt); }

    void OnStart() override { oriLocalEulerAngles = Owner().LocalRotation(); }
    void OnUpdate() override;
};
