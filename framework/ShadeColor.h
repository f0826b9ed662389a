#pragma once
// A vertical colour gradient over a canvas graphic: every vertex gets the blend from the bottom
// colour to the top colour at its height (shifted by the colour scale).
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ui/Graphic.h"

class ShadeColor : public engine::Component, public engine::IMeshModifier {
public:
    engine::Color _topColor{1, 1, 1, 1};
    engine::Color _buttomColor{1, 1, 1, 1};
    float _colorScale = 0;

    void ModifyMesh(std::vector<engine::UIVertex>& vertices) override;
};
