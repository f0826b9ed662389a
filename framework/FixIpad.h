#pragma once
// Holds a tablet position for a rectangle (this platform is never a tablet).
#include "engine/Math.h"
#include "engine/Object.h"

class FixIpad : public engine::Component {
public:
    engine::Vec2 anchoredPosition;
    void OnStart() override;
};
