/*
 * Projects two opposite world corners through the main camera; y grows upwards, so the height is
 * top minus bottom, for example 500 - 420 = 80.
 */
#include "app/QoUI.h"

#include "engine/Camera.h"
#include "engine/ui/RectTransform.h"

engine::Rect QoUI::ToScreenRect(engine::RectTransform* r) {
    engine::Camera* camera = engine::Camera::Main();
    if (!r || !camera) return {};
    auto corners = r->GetWorldCorners(); // bottom-left, top-left, top-right, bottom-right
    engine::Vec3 a = camera->WorldToScreenPoint(corners[1]);
    engine::Vec3 b = camera->WorldToScreenPoint(corners[3]);
    return {a.x, a.y, b.x - a.x, a.y - b.y};
}
