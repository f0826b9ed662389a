/*
 * Swings an anchored position between its start minus and plus an offset on each axis. OnStart
 * fixes the centre, and OnUpdate works on a copy of the position that it writes back once at the
 * end.
 */
#include "framework/MoveLoopRect.h"

#include "engine/Time.h"

void MoveLoopRect::OnStart() {
    // A handle set beforehand is kept, so the moved rectangle need not be the owner's.
    if (!rectTrans)
        rectTrans = engine::Handle<engine::RectTransform>(Owner().GetComponent<engine::RectTransform>());
    if (engine::RectTransform* r = rectTrans.Get()) oriPos = r->anchoredPosition();
}

void MoveLoopRect::OnUpdate() {
    engine::RectTransform* r = rectTrans.Get();
    if (!r) return;
    float dt = static_cast<float>(engine::Time::DeltaTime());
    engine::Vec2 p = r->anchoredPosition();
    if (velocityX != 0) {
        // With a start of 50 and offsetX 20 the bounds are 30 and 70: a reading of 71 is put back
        // to 70 and the speed reversed before the step, so the move leads inward.
        if (p.x >= oriPos.x + offsetX) {
            p.x = oriPos.x + offsetX;
            velocityX = -velocityX;
        } else if (p.x <= oriPos.x - offsetX) {
            p.x = oriPos.x - offsetX;
            velocityX = -velocityX;
        }
        p.x += velocityX * dt;
    }
    if (velocityY != 0) {
        if (p.y >= oriPos.y + offsetY) {
            p.y = oriPos.y + offsetY;
            velocityY = -velocityY;
        } else if (p.y <= oriPos.y - offsetY) {
            p.y = oriPos.y - offsetY;
            velocityY = -velocityY;
        }
        p.y += velocityY * dt;
    }
    r->anchoredPosition(p);
}
