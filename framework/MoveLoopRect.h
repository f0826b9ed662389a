#pragma once
// An endless back-and-forth move of a rectangle's anchored position around where it started.
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ui/RectTransform.h"

class MoveLoopRect : public engine::Component {
public:
    engine::Handle<engine::RectTransform> rectTrans;
    float velocityX = 0, offsetX = 0;
    float velocityY = 0, offsetY = 0;
    engine::Vec2 oriPos;

    void OnStart() override;
    void OnUpdate() override;
};
