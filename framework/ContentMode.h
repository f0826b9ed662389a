#pragma once
// Scales a rectangle into its parent: stretched, fitted inside or filling it.
#include "framework/EventSystem.h"

#include "engine/Object.h"

class ContentMode : public engine::Component {
public:
    enum class EnumContentMode { None = 0, ScaleToFill = 1, ScaleAspectFit = 2, ScaleAspectFill = 3 };
    EnumContentMode contentMode = EnumContentMode::None;

    void Layout();
    void OnCreate() override;
    void OnStart() override { Layout(); }
    void OnDestroy() override;

private:
    void OnScreenSizeChanged(int key, const Kestrel::ObjectArray& param);
};
