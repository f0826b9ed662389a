/*
 * SetCoinsFly stores the two ends and schedules stopFly, OnUpdate places the icon along the line,
 * and stopFly destroys the whole owner object, not just this component.
 */
#include "framework/IconFlyLinerAni.h"

#include "engine/Time.h"
#include "engine/ui/Graphic.h"

void IconFlyLinerAni::SetCoinsFly(engine::Vec3 start, engine::Vec3 end) {
    p0 = start;
    p3 = end;
    bFly = true;
    Invoke("stopFly", 0.5);
}

void IconFlyLinerAni::stopFly() {
    bFly = false;
    doDistroy();
}

void IconFlyLinerAni::doDistroy() {
    engine::SceneObject::Destroy(&Owner());
}

void IconFlyLinerAni::AlphaChage(float alpha) {
    if (auto* img = Owner().GetComponent<engine::Image>()) img->alpha(alpha);
}

void IconFlyLinerAni::OnUpdate() {
    if (!bFly) return;
    // Growing by 2 a second, t reaches 1 after the 0.5 seconds given to Invoke, so the two numbers
    // must change together.
    t += 2 * static_cast<float>(engine::Time::DeltaTime());
    Owner().SetPosition(CalculateLinerPoint(t, p0, p3));
}
