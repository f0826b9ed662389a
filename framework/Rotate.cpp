/*
 * Turns its object a little each frame while time is left or forever is set, afterwards rewriting
 * the start rotation every frame.
 */
#include "framework/Rotate.h"

#include "engine/Time.h"

void Rotate::OnUpdate() {
    float dt = static_cast<float>(engine::Time::DeltaTime());
    if (rotateTime > 0 || forever) {
        rotateTime -= dt;
        Owner().SetLocalRotation(Owner().LocalRotation() + GetRotateDegrees(dt));
    } else {
        Owner().SetLocalRotation(oriLocalEulerAngles);
    }
}
