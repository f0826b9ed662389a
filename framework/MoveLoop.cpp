/*
 * Bounces an object between fixed local bounds until its timer runs out. OnStart takes the start
 * position again and scales the velocities, and OnUpdate moves x and then y. Once the time is up,
 * each update writes the start position back for as long as the component stays.
 */
#include "framework/MoveLoop.h"

#include "engine/Time.h"

#include <cmath>

void MoveLoop::OnStart() {
    oriPos = Owner().LocalPosition();
    if (engine::SceneObject* p = Owner().Parent()) {
        // Only the velocities take the parent's scale; the bounds are compared with the local
        // position as given.
        velocityX *= p->LocalScale().x;
        velocityY *= p->LocalScale().y;
    }
}

void MoveLoop::OnUpdate() {
    if (timer <= 0) {
        Owner().SetLocalPosition(oriPos);
        return;
    }
    float dt = static_cast<float>(engine::Time::DeltaTime());
    // Taken off after the test above, so the frame that uses up the time still moves and the next
    // one restores.
    timer -= dt;
    double r = Owner().LocalRotation() * 3.14159265358979323846 / 180.0;
    float c = static_cast<float>(std::cos(r)), s = static_cast<float>(std::sin(r));
    auto step = [&](float dx, float dy) { // along the object's own axes
        engine::Vec3 p = Owner().LocalPosition();
        Owner().SetLocalPosition({p.x + c * dx - s * dy, p.y + s * dx + c * dy, p.z});
    };
    if (velocityX != 0) {
        engine::Vec3 p = Owner().LocalPosition();
        // Setting the bound before reversing makes the next step lead inward: without rotation, x
        // 11 with maxX 10, speed 100 and a step of 0.02 becomes 10, then 8. Left outside, the
        // object could be reversed again on the next frame.
        if (p.x >= maxX) {
            Owner().SetLocalPosition({maxX, p.y, p.z});
            velocityX = -velocityX;
        } else if (p.x <= minX) {
            Owner().SetLocalPosition({minX, p.y, p.z});
            velocityX = -velocityX;
        }
        step(velocityX * dt, 0);
    }
    if (velocityY != 0) {
        // Read afresh because, on a rotated object, the x step above also changes y.
        engine::Vec3 p = Owner().LocalPosition();
        if (p.y >= maxY) {
            Owner().SetLocalPosition({p.x, maxY, p.z});
            velocityY = -velocityY;
        } else if (p.y <= minY) {
            Owner().SetLocalPosition({p.x, minY, p.z});
            velocityY = -velocityY;
        }
        step(0, velocityY * dt);
    }
}
