/*
 * Collects frame time and shows the next sprite once interval is reached. Each wrap to frame 0
 * takes one off a positive times, and at 0 the updates hold frame 0.
 */
#include "framework/FrameAnimation.h"

#include "engine/Time.h"

void FrameAnimation::Show(int frame) {
    engine::SpriteRenderer* sr = spriteRenderer.Get();
    if (!sr || sprites.empty()) return;
    if (frame < 0 || frame >= static_cast<int>(sprites.size())) frame = 0;
    sr->sprite(sprites[frame]);
}

void FrameAnimation::OnUpdate() {
    if (sprites.empty()) return;
    if (times <= 0 && times != -1) {
        frameNO = 0;
        Show(0);
        return;
    }
    timer += static_cast<float>(engine::Time::DeltaTime());
    // The small slack accepts a sum that rounding left just short of interval. The timer restarts
    // at 0, so extra time is dropped and one update advances at most one frame.
    if (timer + 1e-6f >= interval) {
        timer = 0;
        frameNO = (frameNO + 1) % static_cast<int>(sprites.size());
        Show(frameNO);
        if (frameNO == 0 && times > 0) --times;
    }
}
