#pragma once
// Turns an object about its y axis to a target angle at a steady speed, and back to its start
// angle afterwards when restoring.
#include "engine/Object.h"

class FlipAction : public engine::Component {
public:
    float flipTime = 1;
    float targetAngleY = 0;
    bool restore = true;
    bool isLocal = true;
    float initAngleY = 0;
    float flipSpeed = 0;
    bool canFlip = true;

    void SetFlipInfo(float flipTime, float targetAngleY, bool restore, bool isLocal);
    // The object's y angle (local or world as isLocal says).
    float AngleY() const;

    void OnStart() override { SetFlipInfo(flipTime, targetAngleY, restore, isLocal); }
    void OnUpdate() override;

private:
    void SetAngleY(float degrees);
};
