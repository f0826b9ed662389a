#pragma once
// Underlines a canvas text with a row of underscores as wide as the text.
#include "engine/Object.h"
#include "engine/TextLayout.h"
#include "engine/ui/Graphic.h"

class UIUnderLine : public engine::Component {
public:
    engine::Handle<engine::Text> linkText;
    engine::TextAnchor Alignment = engine::TextAnchor::LowerCenter;

    void CreateLink(engine::Text* text);

    void OnCreate() override {
        if (!linkText) linkText = engine::Handle<engine::Text>(Owner().GetComponent<engine::Text>());
    }
    void OnStart() override { CreateLink(linkText.Get()); }
};
