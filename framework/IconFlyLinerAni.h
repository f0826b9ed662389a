#pragma once
// A single icon that flies in a straight line for half a second and then removes itself.
#include "engine/Math.h"
#include "engine/Object.h"

#include <string>

class IconFlyLinerAni : public engine::Component {
public:
    float t = 0;
    engine::Vec3 p0;
    engine::Vec3 p3;
    bool bFly = false;

    void SetCoinsFly(engine::Vec3 start, engine::Vec3 end);
    void stopFly();
    void doDistroy();
    static engine::Vec3 CalculateLinerPoint(float t, engine::Vec3 p0, engine::Vec3 p3) {
        return p0 + (p3 - p0) * t;
    }
    void AlphaChage(float alpha);
    void FadeInOrOut(float, float, const std::string&, float, float) {}

    void OnCreate() override {
        DefineMethod("stopFly", [this] { stopFly(); });
    }
    void OnStart() override { Owner().SetLocalScale({0.6f, 0.6f, 1}); }
    void OnUpdate() override;
};
