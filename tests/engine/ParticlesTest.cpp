// The particle system: a burst at play, further particles at a rate while emitting, lifetimes,
// gravity, size and colour over life, and the object switched off when the effect is over.
#include "TestSupport.h"

#include "engine/Particles.h"
#include "engine/Sprite.h"

#include <gtest/gtest.h>

using testsupport::RuntimeTest;

namespace {

using ParticlesTest = RuntimeTest;

engine::ParticleSystem* MakeSystem(engine::ParticleSystem::Settings s, bool playOnEnable = false) {
    auto* o = engine::SceneObject::Create("Sparks");
    o->SetActive(false); // set up before it plays
    auto* ps = o->AddComponent<engine::ParticleSystem>();
    ps->playOnEnable = playOnEnable;
    ps->settings = s;
    ps->sprite(engine::Sprite::Create(engine::Texture::Solid(8, 8, {1, 1, 1, 1}, "spark")));
    o->SetActive(true);
    return ps;
}

} // namespace

TEST_F(ParticlesTest, ABurstLivesItsLifetimeFallsAndFades) {
    engine::ParticleSystem::Settings s;
    s.burst = 10;
    s.lifetimeMin = s.lifetimeMax = 0.5f;
    s.speedMin = s.speedMax = 2;
    s.direction = 90;
    s.spread = 0; // straight up
    s.gravity = {0, -4};
    s.startSize = 0.4f;
    s.endSize = 0.1f;
    s.startColor = {1, 1, 1, 1};
    s.endColor = {1, 0, 0, 0};
    engine::ParticleSystem* ps = MakeSystem(s);
    ps->Play();
    ASSERT_EQ(ps->Particles().size(), 10u);
    ps->Simulate(0.25f);
    const auto& p = ps->Particles()[0];
    EXPECT_NEAR(p.velocity.y, 1.f, 1e-4f); // 2 - 4 x 0.25
    EXPECT_NEAR(p.position.x, 0.f, 1e-4f);
    EXPECT_GT(p.position.y, 0.f);
    EXPECT_NEAR(ps->SizeAt(p), 0.25f, 1e-4f);
    EXPECT_NEAR(ps->ColorAt(p).a, 0.5f, 1e-4f);
    EXPECT_NEAR(ps->ColorAt(p).g, 0.5f, 1e-4f);
    ps->Simulate(0.3f);
    EXPECT_TRUE(ps->Particles().empty());
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticlesTest, ARateEmitsOverItsDurationAndTheObjectSwitchesOffWhenDone) {
    engine::ParticleSystem::Settings s;
    s.burst = 0;
    s.rate = 20;
    s.duration = 0.5f;
    s.lifetimeMin = s.lifetimeMax = 0.2f;
    s.maxParticles = 100;
    engine::ParticleSystem* ps = MakeSystem(s, true);
    Frame(); // the object became active: playing
    EXPECT_TRUE(ps->IsPlaying());
    int emitted = 0;
    size_t last = 0;
    for (int i = 0; i < 50; ++i) { // 1 s: emission over by 0.5 s, the last particle dead by 0.7 s
        Frame(0.02);
        if (ps->Owner().ActiveSelf() && ps->Particles().size() > last)
            emitted += ps->Particles().size() - last;
        last = ps->Owner().ActiveSelf() ? ps->Particles().size() : 0;
    }
    EXPECT_GE(emitted, 4);
    EXPECT_FALSE(ps->Owner().ActiveSelf()) << "switched off once every particle died";
    ps->Owner().SetActive(true); // activating it again plays it again
    Frame(0.02);
    EXPECT_TRUE(ps->IsAlive());
}
