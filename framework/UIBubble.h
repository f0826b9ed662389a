#pragma once
// A short message that fades in, stays and fades out (one bubble at a time across all bubbles).
#include "engine/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

#include <string>

class UIBubble : public engine::Component {
public:
    static constexpr const char* kTweenId = "bubble";

    engine::Handle<engine::Text> m_text;
    float m_fade_time = 0.5f;
    float m_stay_time = 1.5f;

    void Show(const std::string& text);

private:
    engine::Handle<engine::CanvasGroup> _canvasGroup;
    bool m_looked = false;
};
