#pragma once
// Chooses whether the canvas's screen-size scaler matches the width or the height: the height on
// screens wider than the reference, the width otherwise.
#include "framework/EventSystem.h"

#include "engine/Object.h"

class ScaleCanvas : public engine::Component {
public:
    void OnCreate() override;
    void OnDestroy() override;
    void Apply();

private:
    void OnScreenSizeChanged(int key, const Kestrel::ObjectArray& param);
};
