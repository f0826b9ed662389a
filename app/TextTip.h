#pragma once
// A short text that fades in, stays a moment, then floats up and fades out. A tip that is still
// fading in keeps its place: a new one asked for meanwhile is dropped; later, a new tip replaces
// the shown one at once.
#include "engine/Object.h"

#include <string>

class TextTip : public engine::Component {
public:
    // The tip is still fading in.
    bool m_keepSafe = false;
    float m_offsetY = 0;

    static void ShowTips(const std::string& tipsText, float offsetY, float duration);

    void OnCreate() override;

private:
    void Begin(const std::string& text, float offsetY, float duration);
    void Hide();
    float m_duration = 0;
};
