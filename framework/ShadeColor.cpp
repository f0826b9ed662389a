/*
 * Sets vertex colours in two passes: the first finds the mesh's lowest and highest y, the second
 * blends by height between them.
 */
#include "framework/ShadeColor.h"

#include <algorithm>
#include <cmath>

namespace {
float Quantize(float v) {
    return std::lround(std::clamp(v, 0.f, 1.f) * 255.f) / 255.f;
}
} // namespace

void ShadeColor::ModifyMesh(std::vector<engine::UIVertex>& vertices) {
    if (vertices.empty()) return;
    float lo = vertices.front().position.y, hi = lo;
    for (auto& v : vertices) {
        lo = std::min(lo, v.position.y);
        hi = std::max(hi, v.position.y);
    }
    for (auto& v : vertices) {
        // With y from 0 to 200 and a scale of 0.25, a vertex at 50 gets 0.25 + 0.25 = 0.5. A flat
        // mesh has no height to divide by, so the scale alone is its blend.
        float t = hi == lo ? _colorScale : (v.position.y - lo) / (hi - lo) + _colorScale;
        t = std::clamp(t, 0.f, 1.f);
        const engine::Color& b = _buttomColor;
        const engine::Color& top = _topColor;
        v.color = {Quantize(b.r + (top.r - b.r) * t), Quantize(b.g + (top.g - b.g) * t),
                   Quantize(b.b + (top.b - b.b) * t), Quantize(b.a + (top.a - b.a) * t)};
    }
}
