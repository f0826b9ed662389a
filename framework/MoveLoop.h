#pragma once
// A back-and-forth move between bounds for a time (the shake of a refused card); the start
// position comes back afterwards and when the component is removed.
#include "engine/Math.h"
#include "engine/Object.h"

class MoveLoop : public engine::Component {
public:
    float velocityX = 0, minX = 0, maxX = 0;
    float velocityY = 0, minY = 0, maxY = 0;
    float timer = 0; // seconds left
    engine::Vec3 oriPos;

    // The start position is taken when the component is added, so that a removal before the
    // first frame puts the object back where it was.
    void OnCreate() override { oriPos = Owner().LocalPosition(); }
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override { Owner().SetLocalPosition(oriPos); }
};
