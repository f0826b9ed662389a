/*
 * OnStart turns the distance to the target into a speed, and OnUpdate moves the object by it until
 * the time is up. The last step writes the target itself, which removes accumulated rounding
 * error; z keeps its current value throughout.
 */
#include "framework/Move2d.h"

#include "engine/Runtime.h"
#include "engine/Time.h"

#include <cmath>

void Move2d::OnStart() {
    engine::Vec3 p = Owner().LocalPosition();
    // a duration of 0 or less lands on the first frame
    units = duration > 0 ? engine::Vec2{(to.x - p.x) / duration, (to.y - p.y) / duration} : engine::Vec2{};
}

void Move2d::OnUpdate() {
    if (stopped) return;
    float dt = static_cast<float>(engine::Time::DeltaTime());
    delta += dt;
    engine::Vec3 p = Owner().LocalPosition();
    if (delta > duration || std::fabs(delta - duration) < 1e-6f) {
        delta = 0;
        // Keeps a later update from moving the object again once the target is set.
        stopped = true;
        Owner().SetLocalPosition({to.x, to.y, p.z});
        engine::Runtime::Get().Destroy(this);
        return;
    }
    Owner().SetLocalPosition({p.x + units.x * dt, p.y + units.y * dt, p.z});
}
