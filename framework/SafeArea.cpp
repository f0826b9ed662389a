/*
 * At start, on screens with a notch, sets the object's height to the canvas height beyond the safe
 * area's far edge, without its fraction.
 */
#include "framework/SafeArea.h"
#include "framework/FrameworkSources.h"

#include "engine/ui/RectTransform.h"
#include "framework/Utils.h"

#include <cmath>

void SafeArea::OnStart() {
    if (!Kestrel::FrameworkSources::HasNotch()) return;
    auto* rt = Owner().GetComponent<engine::RectTransform>();
    if (!rt) return;
    engine::Rect safe = Kestrel::FrameworkSources::SafeArea();
    float bottom = std::trunc(Utils::GetCanvasSize().y - (safe.y + safe.height));
    rt->sizeDelta({rt->offsetMin().x, bottom});
}
