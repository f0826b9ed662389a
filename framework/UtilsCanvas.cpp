/*
 * Reads the size of the scene object "Canvas" and converts screen measures with it; without that
 * object or its RectTransform the size is {0, 0}.
 */
#include "framework/Utils.h"

#include "engine/Camera.h"
#include "engine/Runtime.h"
#include "engine/Screen.h"
#include "engine/ui/RectTransform.h"

engine::Vec2 Utils::GetCanvasSize() {
    engine::SceneObject* canvas = engine::Runtime::Get().Find("Canvas");
    engine::RectTransform* rect = canvas ? canvas->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) return {0, 0};
    return rect->Size();
}

float Utils::GetCanvasScaleY() {
    const float canvasHeight = GetCanvasSize().y;
    if (canvasHeight <= 0) return 1.f; // no canvas height: never an infinite scale
    return static_cast<float>(engine::Screen::Height()) / canvasHeight;
}

engine::Vec2 Utils::WorldToCanvasPoint(engine::Vec3 worldPosition) {
    engine::Vec2 screen = engine::Camera::MainView().WorldToScreen().Apply(worldPosition.XY());
    engine::Vec2 canvas = GetCanvasSize();
    // Keeps the share of the screen: x 540 on a 1080 wide screen becomes 360 on a 720 wide canvas.
    return {screen.x * canvas.x / engine::Screen::Width(), screen.y * canvas.y / engine::Screen::Height()};
}
