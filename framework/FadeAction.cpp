/*
 * Gathers the fadeable items once in OnCreate, then after startDelay moves one common opacity up
 * and down. No separate opacity is stored: OnUpdate reads it from the first live item, steps it
 * and writes the result to all of them. Items added after OnCreate are not faded.
 */
#include "framework/FadeAction.h"

#include "engine/Routine.h"
#include "engine/Time.h"

#include <algorithm>

namespace {
template <class T> void Collect(engine::SceneObject& o, bool children, std::vector<engine::Handle<T>>& out) {
    for (T* c : o.GetComponents<T>())
        out.emplace_back(c);
    if (!children) return;
    for (size_t i = 0; i < o.ChildCount(); ++i)
        Collect(*o.Child(i), true, out);
}

template <class T> float AlphaOf(T& t) {
    return t.color().a;
}
template <class T> void SetAlpha(T& t, float a) {
    engine::Color c = t.color();
    c.a = a;
    t.color(c);
}

engine::Routine StartAfter(FadeAction* self, engine::Handle<FadeAction> h, double delay) {
    co_await engine::WaitSeconds(delay);
    // The component may be destroyed during the wait, so the handle is tested before self is used.
    if (h) self->isStart = true;
}
} // namespace

void FadeAction::OnCreate() {
    Collect(Owner(), fadeChild, srList);
    Collect(Owner(), fadeChild, tmList);
    Collect(Owner(), fadeChild, txList);
    Collect(Owner(), fadeChild, imgList);
}

void FadeAction::SetFadeSpeed() {
    if (fadeTime > 0) {
        // Opacity per second: a range of 0 to 1 over 2 seconds gives 0.5.
        fadeSpeed = (maxOpacity - minOpacity) / fadeTime;
    } else {
        // nothing to spread over: the fade is over at once
        fadeSpeed = 0;
        // Clears even the endless -1, so that OnUpdate takes its finished branch.
        times = 0;
        fading = false;
    }
}

void FadeAction::OnStart() {
    SetFadeSpeed();
    StartRoutine(StartAfter(this, engine::Handle<FadeAction>(this), startDelay));
    // Read before the fade begins, as the value to restore; without a live item oldAlpha keeps its
    // preset value.
    FirstAlpha(oldAlpha);
}

bool FadeAction::FirstAlpha(float& alpha) const {
    for (auto& h : srList)
        if (h) return alpha = AlphaOf(*h), true;
    for (auto& h : tmList)
        if (h) return alpha = AlphaOf(*h), true;
    for (auto& h : txList)
        if (h) return alpha = AlphaOf(*h), true;
    for (auto& h : imgList)
        if (h) return alpha = AlphaOf(*h), true;
    return false;
}

void FadeAction::SetAll(float a, bool onlyDifferent) {
    auto apply = [&](auto& list) {
        for (auto& h : list)
            if (h && (!onlyDifferent || AlphaOf(*h) != a)) SetAlpha(*h, a);
    };
    apply(srList);
    apply(tmList);
    apply(txList);
    apply(imgList);
}

void FadeAction::OnUpdate() {
    if (!isStart) return;
    // While fading is set, running out of turns does not stop the fade.
    if (!fading && times <= 0 && times != -1) {
        // Runs on every update after the end, so items already at oldAlpha are left untouched.
        if (restore) SetAll(oldAlpha, true);
        return;
    }
    const double dt = steps.Advance(engine::Time::DeltaTime(), Owner());
    if (dt <= 0) return;
    float a = 1;
    FirstAlpha(a);
    float next = std::clamp(a + static_cast<float>(dt) * fadeSpeed, minOpacity, maxOpacity);
    // Each limit reached costs one turn, so up and down cost two. At speed 0.5 and dt 0.1, 0.98 is
    // clamped to 1 and the next step goes to 0.95. An item starting at maxOpacity spends a turn on
    // its first step.
    if (next >= maxOpacity || next <= minOpacity) {
        fadeSpeed = -fadeSpeed;
        if (times > 0) --times;
    }
    SetAll(next, false);
}
