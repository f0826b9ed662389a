#include "framework/Utils.h"

#include "engine/Runtime.h"

engine::Vec2 Utils::GetCanvasSize() {
    engine::SceneObject* canvas = engine::Runtime::Get().Find("Canvas");
    if (!canvas) return {0, 0};
    return {0, 0}; // the canvas rectangle is not read yet
}

float Utils::GetCanvasScaleY() {
    const float canvasHeight = GetCanvasSize().y;
    if (canvasHeight <= 0) return 1.f; // no canvas height: never an infinite scale
    return 1.f;                        // the canvas rectangle is not read yet
}

// The canvas rectangle is not read yet: the position's x and y stand for the canvas point.
engine::Vec2 Utils::WorldToCanvasPoint(engine::Vec3 worldPosition) {
    return worldPosition.XY();
}
