#pragma once
// A pulse: the local scale goes between its start and a target a number of times, or endlessly.
#include "engine/Object.h"
#include "engine/Tween.h"

class ScaleAction : public engine::Component {
public:
    float scaleTime = 1;
    float scaleTo = 1.5f;
    int times = 0; // bounds left to reach; -1 endless
    bool restore = true;
    bool isScaleX = true;
    bool isScaleY = true;
    float initScale = 1;
    float scaleSpeed = 0;
    // A pulse is ambient: it moves in steps, a few a second (none by default: every frame).
    engine::AmbientSteps steps;

    // A scale time of 0 or less ends the pulse at once.
    void SetScaleInfo(float scaleTime, float scaleTo, int times, bool restore, bool isScaleX, bool isScaleY);

    void OnStart() override { SetScaleInfo(scaleTime, scaleTo, times, restore, isScaleX, isScaleY); }
    void OnUpdate() override;
};
