#pragma once
// A small particle system for world effects: a burst (and optionally a steady rate) of sprites
// from the object's position, each living a random lifetime, flying at a random speed in a cone,
// pulled by gravity, growing or shrinking and fading through a colour over its life. It runs on
// game time and is drawn in the draw list as one mesh at its sorting order.
//
// Started when its object becomes active (playOnEnable) or by Play; when every particle has died
// and the emission is over, it switches its object off again (stopDisablesObject), so activating
// the object plays the effect once more.
#include "engine/Math.h"
#include "engine/Sprite.h"
#include "engine/World.h"

#include <cstdint>
#include <vector>

namespace engine {

class ParticleSystem : public Renderer {
public:
    struct Particle {
        Vec2 position; // local to the object
        Vec2 velocity; // local units per second
        float age = 0;
        float lifetime = 1;
        float rotation = 0; // degrees
        float spin = 0;     // degrees per second
    };
    struct Settings {
        int burst = 16;           // particles emitted at once when playing starts
        float rate = 0;           // further particles per second while emitting
        float duration = 0;       // seconds of emission after the burst
        float lifetimeMin = 0.4f; // seconds
        float lifetimeMax = 0.8f; //
        float speedMin = 1.f;     // local units per second
        float speedMax = 2.f;     //
        float direction = 90;     // degrees from +x, counter-clockwise (90: up)
        float spread = 360;       // the cone's full width in degrees
        Vec2 gravity{0, 0};       // local units per second squared
        float startSize = 0.2f;   // local units
        float endSize = 0.05f;    //
        Color startColor{1, 1, 1, 1};
        Color endColor{1, 1, 1, 0};
        float spinMax = 0;    // degrees per second either way
        float emitRadius = 0; // particles start within this distance of the centre
        int maxParticles = 200;
    };

    Settings settings;
    const SpritePtr& sprite() const { return m_sprite; }
    void sprite(SpritePtr s) { m_sprite = std::move(s); }
    bool playOnEnable = true;
    bool stopDisablesObject = true;
    // Tint multiplied into every particle's colour (the material's colour).
    Color tint{1, 1, 1, 1};

    void Play();
    void Stop(); // ends the emission; living particles fade out
    void Clear();
    bool IsPlaying() const { return m_playing; }
    bool IsAlive() const { return m_playing || !m_particles.empty(); }
    const std::vector<Particle>& Particles() const { return m_particles; }
    // Advances the simulation by dt seconds (the frame does this on game time).
    void Simulate(float dt);
    // A particle's size and colour at its age.
    float SizeAt(const Particle& p) const;
    Color ColorAt(const Particle& p) const;
    void Seed(uint32_t seed) { m_rng = seed ? seed : 1; }

    void OnEnable() override;
    void OnUpdate() override;

private:
    void Emit(int count);
    float Random01();

    SpritePtr m_sprite;
    std::vector<Particle> m_particles;
    bool m_playing = false;
    float m_emitTime = 0;
    float m_emitCarry = 0;
    uint32_t m_rng = 12345;
};

} // namespace engine
