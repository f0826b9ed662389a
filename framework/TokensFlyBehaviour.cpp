/*
 * Plays the effect in two phases joined by tween callbacks. OnStart fades in the slots at the end
 * of the list, and the last fade schedules FlyPhase by its registered name. FlyPhase sends the
 * slots to the end position, starting with the last one. The slot that leaves last calls Finish,
 * which runs the finished callback and destroys the object. Tween callbacks hold handles, so they
 * can tell when an object has gone in the meantime.
 */
#include "framework/TokensFlyBehaviour.h"

#include "engine/Tween.h"
#include "engine/ui/RectTransform.h"
#include "framework/SFXMgr.h"

#include <algorithm>
#include <memory>

namespace {
bool IsZero(engine::Vec2 v) {
    // Compares the squared length, so a size shorter than 0.00001 counts as not set and the slot
    // keeps its own size.
    return v.x * v.x + v.y * v.y < 1e-10f;
}

void SetSize(engine::SceneObject& o, engine::Vec2 size) {
    if (auto* rt = o.GetComponent<engine::RectTransform>()) {
        rt->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, size.x);
        rt->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, size.y);
    }
}
} // namespace

void TokensFlyBehaviour::OnCreate() {
    // Invoke in OnStart finds the method by this name, so both strings must match.
    DefineMethod("FlyPhase", [this] { FlyPhase(); });
}

int TokensFlyBehaviour::UsedCount() const {
    // With 8 slots, 3 tokens use 3 slots, 20 tokens use 8, and a negative number uses none.
    return std::min(static_cast<int>(m_tokenObjs.size()), std::max(0, tokensNum));
}

void TokensFlyBehaviour::Finish() {
    // The callback is moved out and cleared before the call, so it cannot run a second time.
    if (auto cb = std::move(finishedCallback)) {
        finishedCallback = nullptr;
        cb();
    }
    engine::SceneObject::Destroy(&Owner());
}

void TokensFlyBehaviour::OnStart() {
    if (engine::SceneObject* content = m_contentObj.Get()) content->SetPosition(startPosition);
    if (engine::Text* label = m_tokensNumText.Get()) {
        label->text("+" + std::to_string(tokensNum));
        label->Owner().SetActive(false);
    }
    for (auto& slot : m_tokenObjs)
        if (slot) slot->Owner().SetActive(false);
    // Without tokens there is no animation, but the finished callback still runs.
    if (tokensNum <= 0) {
        Finish();
        return;
    }
    int count = UsedCount();
    // With 8 slots and 3 tokens this is 5, so slots 5 to 7 are used.
    int first = static_cast<int>(m_tokenObjs.size()) - count;
    for (int i = 0; i < count; ++i) {
        engine::Image* img = m_tokenObjs[first + i].Get();
        if (!img) continue;
        engine::SceneObject& slot = img->Owner();
        slot.SetActive(true);
        if (tokenSprite) img->sprite(tokenSprite);
        if (!IsZero(startRectTransformSize)) SetSize(slot, startRectTransformSize);
        for (engine::SceneObject* child : slot.Children())
            engine::SceneObject::Destroy(child);
        if (engine::SceneObject* custom = customTokenObject.Get()) {
            custom->SetParent(&slot, false);
            custom->SetLocalScale({1, 1, 1});
        }
        img->color({1, 1, 1, 0});
        auto& fade = engine::Tweens::Fade(*img, 1, 0.3).SetDelay(i * 0.02).SetEase(engine::Ease::OutQuad);
        // The last slot has the longest delay, so its fade ends last. With 3 tokens it starts at
        // 0.04 and ends at 0.34 seconds, and the flight begins 0.01 later.
        if (i == count - 1) {
            engine::Handle<TokensFlyBehaviour> self(this);
            fade.OnComplete([self] {
                if (self) self->Invoke("FlyPhase", 0.01);
            });
        }
    }
    if (tokensNum >= 2)
        if (engine::Text* label = m_tokensNumText.Get()) {
            label->Owner().SetActive(true);
            label->Owner().SetLocalScale({0, 0, 1});
            engine::Tweens::Scale(label->Owner(), engine::Vec3{1, 1, 1}, 0.3)
                .SetDelay(0.05)
                .SetEase(engine::Ease::OutBack);
        }
}

void TokensFlyBehaviour::FlyPhase() {
    SFXMgr::S()->Effect(EffectSound::AddCoin);
    int used = UsedCount();
    int first = static_cast<int>(m_tokenObjs.size()) - used;
    engine::Handle<TokensFlyBehaviour> self(this);
    int k = 0;
    // Runs backwards from the last slot, with k setting the delay: slot 7 leaves at once, slot 6
    // after 0.035 seconds and slot 5 after 0.07.
    for (int s = static_cast<int>(m_tokenObjs.size()) - 1; s >= first; --s, ++k) {
        engine::Image* img = m_tokenObjs[s].Get();
        if (!img) continue;
        engine::SceneObject& slot = img->Owner();
        engine::Handle<engine::SceneObject> slotHandle(&slot);
        engine::Vec3 from = slot.Position();
        engine::Vec2 size{};
        if (auto* rt = slot.GetComponent<engine::RectTransform>()) size = rt->Size();
        engine::Vec3 to = endPosition;
        engine::Vec2 toSize = endRectTransformSize;
        bool firstToFly = s == static_cast<int>(m_tokenObjs.size()) - 1;
        bool lastToFly = s == first;
        // Shared by the getter and the setter, which both outlive this loop pass.
        auto v = std::make_shared<float>(0.f);
        auto arrived = std::make_shared<bool>(false);
        engine::Tweens::To<float>(
            [v] { return *v; },
            [v, slotHandle, from, to, size, toSize, firstToFly, arrived, self, used](float x) {
                *v = x;
                engine::SceneObject* o = slotHandle.Get();
                if (!o) return;
                o->SetPosition(from + (to - from) * x);
                if (!IsZero(toSize)) SetSize(*o, size + (toSize - size) * x);
                // The flag keeps the arrival report to one call even if the setter gets the end
                // value more than once.
                if (firstToFly && x >= 1 && !*arrived) {
                    *arrived = true;
                    // All flights last equally long, so the gap between first and last arrival is
                    // the gap between their starts: 0.07 seconds for 3 tokens.
                    if (self && self->tokenArrivedCallback) self->tokenArrivedCallback(0.035f * (used - 1));
                }
            },
            1.f, 0.4)
            .SetDelay(k * 0.035)
            .SetEase(engine::Ease::InBack)
            .SetTarget(&slot)
            .OnComplete([slotHandle, lastToFly, self] {
                if (engine::SceneObject* o = slotHandle.Get()) o->SetActive(false);
                if (lastToFly && self) self->Finish();
            });
    }
    // Same condition as in OnStart: for a single token the label was not shown.
    if (tokensNum > 1)
        if (engine::Text* label = m_tokensNumText.Get())
            engine::Tweens::Scale(label->Owner(), engine::Vec3{0, 0, 1}, 0.3)
                .SetDelay(0.1)
                .SetEase(engine::Ease::InBack);
}
