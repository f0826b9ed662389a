#pragma once
// Moves or stretches an interface rectangle out of the area of a display cut-out or inset.
#include "engine/Math.h"
#include "engine/Object.h"

class FixIphoneX : public engine::Component {
public:
    enum class FixType { Bottom = 0, Top = 1, Full = 2, TopFill = 3 };

    FixType m_fixType = FixType::Bottom;
    engine::Vec2 originalOffsetMin;
    engine::Vec2 originalOffsetMax;
    engine::Vec2 originalAnchoredPosition;

    void RecordToOriginal();
    void RevertToOriginal();
    // Applies the fix again (on top of what the rectangle holds).
    void ScreenSizeChanged();

    void OnCreate() override { RecordToOriginal(); }
    void OnStart() override { ScreenSizeChanged(); }
};
