#pragma once
// Runs an animation player for a while, again and again: after a delay it plays for a duration,
// rests for an interval, and so on while active.
#include "engine/Animator.h"
#include "engine/Math.h"
#include "engine/Object.h"

class AnimatorCtr : public engine::Component {
public:
    float delay = 0;
    float duration = 0.3f;
    float interval = 3;
    engine::Handle<engine::Animator> animator;
    bool resetScaleWhenStop = false;
    bool resetRotationWhenStop = false;
    engine::Vec3 localScale{1, 1, 1};
    float localEulerAngles = 0;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void Execute();
    void StopExe();
};
