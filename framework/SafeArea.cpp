#include "framework/SafeArea.h"

#include "engine/ui/RectTransform.h"
#include "framework/Utils.h"
#include "native/XkJni.h"

#include <cmath>

void SafeArea::OnStart() {
    if (!XkJni::IsIphoneX()) return;
    auto* rt = Owner().GetComponent<engine::RectTransform>();
    if (!rt) return;
    engine::Rect safe = XkJni::GetSafetyArea(true);
    float bottom = std::trunc(Utils::GetCanvasSize().y - (safe.y + safe.height));
    rt->sizeDelta({rt->offsetMin().x, bottom});
}
