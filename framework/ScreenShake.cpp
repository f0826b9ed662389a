/*
 * While isShake is set and time is left, moves the camera's viewport to random offsets at a
 * limited rate, then restores the full viewport.
 */
#include "framework/ScreenShake.h"

#include "engine/Time.h"

#include <random>

namespace {
float Random01() {
    static std::mt19937 rng{std::random_device{}()};
    return std::uniform_real_distribution<float>(0.f, 1.f)(rng);
}
} // namespace

void ScreenShake::OnCreate() {
    if (!cam) cam = engine::Handle<engine::Camera>(Owner().GetComponent<engine::Camera>());
    if (!cam) cam = engine::Handle<engine::Camera>(engine::Camera::Main());
}

void ScreenShake::OnStart() {
    timer = shakeTime;
    frameTime = initFrameTime;
}

void ScreenShake::OnUpdate() {
    if (!isShake || timer <= 0) return;
    float dt = static_cast<float>(engine::Time::DeltaTime());
    timer -= dt;
    engine::Camera* c = cam.Get();
    if (timer <= 0) {
        if (c) c->rect({0, 0, 1, 1});
        isShake = false;
        // Rearmed here, so setting isShake again starts a shake of full length.
        timer = shakeTime;
        frameTime = initFrameTime;
        return;
    }
    frameTime += dt;
    if (frameTime > 1 / fps) {
        frameTime = 0;
        // 2 * r - 1 maps 0..1 to -1..1: 0.75 shifts by half of shakeDelta.
        if (c) c->rect({shakeDelta * (2 * Random01() - 1), shakeDelta * (2 * Random01() - 1), 1, 1});
    }
}
