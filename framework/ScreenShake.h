#pragma once
// Shakes the camera's picture for a moment while the class-wide flag is raised.
#include "engine/Camera.h"
#include "engine/Object.h"

class ScreenShake : public engine::Component {
public:
    static inline bool isShake = false;
    static constexpr float initFrameTime = 0.03f;
    static constexpr float fps = 20;

    engine::Handle<engine::Camera> cam;
    float shakeTime = 0.5f;
    float shakeDelta = 0.01f; // fraction of the viewport
    float timer = 0;
    float frameTime = 0;

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
};
