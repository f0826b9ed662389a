/*
 * Compares the canvas with the background's own size once at start and resizes both sides by one
 * factor, which keeps the proportions.
 */
#include "framework/ScaleBg.h"

#include "engine/Runtime.h"
#include "framework/Utils.h"

#include <algorithm>
#include <cmath>

namespace {
bool Approximately(float a, float b) {
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1.1920929e-7f * 8);
}
} // namespace

void ScaleBg::OnStart() {
    if (!engine::Runtime::Get().Find("Canvas")) return;
    engine::RectTransform* r = rect.Get();
    if (!r) return;
    engine::Vec2 canvas = Utils::GetCanvasSize();
    engine::Vec2 own = r->sizeDelta();
    if (own.x == 0 || own.y == 0) return;
    float a = canvas.x / own.x, b = canvas.y / own.y;
    if ((a >= 1 || Approximately(a, 1)) && (b >= 1 || Approximately(b, 1))) {
        // The larger ratio covers both sides: 500 x 500 on a 1000 x 2000 canvas gives 2 and 4,
        // hence 2000 x 2000.
        float s = std::max(a, b);
        r->sizeDelta(own * s);
    } else {
        float s = std::min(a, b);
        if (s > 0) r->sizeDelta({own.x / s, own.y / s});
    }
}
