#pragma once
// Enlarges a background so that it covers the canvas (or shrinks it to fit when it is larger).
#include "engine/Object.h"
#include "engine/ui/RectTransform.h"

class ScaleBg : public engine::Component {
public:
    engine::Handle<engine::RectTransform> rect;
    void OnCreate() override {
        rect = engine::Handle<engine::RectTransform>(Owner().GetComponent<engine::RectTransform>());
    }
    void OnStart() override;
};
