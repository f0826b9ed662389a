/*
 * Moves the local scale between its start and scaleTo at constant speed. SetScaleInfo derives that
 * speed from the current scale, and OnUpdate advances it and counts the bounds reached.
 */
#include "framework/ScaleAction.h"

#include "engine/Time.h"

#include <algorithm>
#include <cmath>

namespace {
bool Approximately(float a, float b) {
    return std::fabs(b - a) < std::fmax(1e-6f * std::fmax(std::fabs(a), std::fabs(b)), 1.1920929e-7f * 8);
}
} // namespace

void ScaleAction::SetScaleInfo(float time, float to, int count, bool restoreAfter, bool x, bool y) {
    scaleTime = time;
    scaleTo = to;
    times = count;
    restore = restoreAfter;
    isScaleX = x;
    isScaleY = y;
    engine::Vec3 s = Owner().LocalScale();
    initScale = isScaleX ? s.x : s.y;
    if (scaleTime > 0) {
        scaleSpeed = (scaleTo - initScale) / scaleTime;
    } else {
        scaleSpeed = 0;
        times = 0;
    }
}

void ScaleAction::OnUpdate() {
    engine::Vec3 s = Owner().LocalScale();
    float b = isScaleX ? s.x : s.y;
    if (times > 0 || times == -1) {
        if (scaleTime <= 0) {
            times = 0;
            return;
        }
        const double dt = steps.Advance(engine::Time::DeltaTime(), Owner());
        if (dt <= 0) return;
        float lo = std::min(initScale, scaleTo), hi = std::max(initScale, scaleTo);
        float c = std::clamp(b + static_cast<float>(dt) * scaleSpeed, lo, hi);
        // From 1 to 1.5 in one second the speed is 0.5; at 1.4 a step of 0.3 s gives 1.55, clamped
        // to 1.5, and the speed becomes -0.5. Each bound uses up one of times, so going out and
        // back takes 2; -1 is never reduced.
        if (c >= hi || c <= lo) {
            scaleSpeed = -scaleSpeed;
            if (times > 0) --times;
        }
        Owner().SetLocalScale({isScaleX ? c : s.x, isScaleY ? c : s.y, 1});
    } else if (restore && !Approximately(b, initScale)) {
        Owner().SetLocalScale({initScale, initScale, 1});
    }
}
