/*
 * Drives the y angle of an object frame by frame. SetFlipInfo records the start angle and a signed
 * speed, and OnUpdate steps toward the target until it is reached. With restore set, the following
 * update puts the start angle back in a single step and clears canFlip, so no further flip runs
 * until SetFlipInfo is called again.
 */
#include "framework/FlipAction.h"

#include "engine/Time.h"
#include "engine/World.h"

#include <cmath>

namespace {
bool Approximately(float a, float b) {
    return std::fabs(b - a) < std::fmax(1e-6f * std::fmax(std::fabs(a), std::fabs(b)), 1.1920929e-7f * 8);
}
} // namespace

float FlipAction::AngleY() const {
    if (isLocal) {
        auto* t = Owner().GetComponent<engine::Tilt>();
        return t ? t->angleY() : 0;
    }
    return engine::Tilt::WorldAngleY(Owner());
}

void FlipAction::SetAngleY(float degrees) {
    auto* t = Owner().GetComponent<engine::Tilt>();
    if (!t) t = Owner().AddComponent<engine::Tilt>();
    // A world angle is stored relative to the parent: 180 under a parent at 30 is kept as 150.
    float parent = (!isLocal && Owner().Parent()) ? engine::Tilt::WorldAngleY(*Owner().Parent()) : 0;
    t->angleY(degrees - parent);
    t->angleX(0);
    // the rotation becomes (0, y, 0): no turn about z either
    if (isLocal || !Owner().Parent())
        Owner().SetLocalRotation(0);
    else
        Owner().SetLocalRotation(-Owner().Parent()->Rotation());
}

void FlipAction::SetFlipInfo(float time, float target, bool restoreAfter, bool local) {
    flipTime = time;
    targetAngleY = target;
    restore = restoreAfter;
    isLocal = local;
    // AngleY reads isLocal, so the flag has to be set before this line.
    initAngleY = AngleY();
    canFlip = true;
    // a flip time of 0 or less turns in one step
    flipSpeed = flipTime > 0 ? (targetAngleY - initAngleY) / flipTime : (targetAngleY - initAngleY) * 1e6f;
}

void FlipAction::OnUpdate() {
    float a = AngleY();
    float dt = static_cast<float>(engine::Time::DeltaTime());
    // The product is positive only while the target still lies ahead, whichever way the turn goes;
    // it is 0 on arrival or when start and target are equal.
    if (canFlip && flipSpeed * (targetAngleY - a) > 0) {
        float next = a + dt * flipSpeed;
        // An overshoot lands on the target: 170 at speed 360 with a step of 0.05 gives 188, which
        // becomes 180 for a target of 180.
        if ((targetAngleY - next) * flipSpeed < 0) next = targetAngleY;
        SetAngleY(next);
    } else if (restore && !Approximately(a, initAngleY)) {
        SetAngleY(initAngleY);
        canFlip = false;
    }
}
