/*
 * Runs a set of short-lived particles on the CPU: Play empties the set and emits the burst, and
 * Simulate moves, expires and then emits for one step. OnUpdate feeds Simulate the frame's delta
 * time and, once nothing is left alive, may switch the owner off. SizeAt and ColorAt change no
 * state and derive a particle's look from its age. The emission clock and fractional carry persist
 * between steps, so Play resets both.
 */
#include "engine/Particles.h"

#include "engine/Time.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.f;

Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
} // namespace

// Xorshift maps only zero to zero, so the state must never be 0; Seed turns 0 into 1 for this
// reason. The low 24 bits fit a float exactly, which keeps the result below 1.
float ParticleSystem::Random01() {
    // xorshift32: cheap, and the same sequence for the same seed
    m_rng ^= m_rng << 13;
    m_rng ^= m_rng >> 17;
    m_rng ^= m_rng << 5;
    return static_cast<float>(m_rng & 0xFFFFFF) / static_cast<float>(0x1000000);
}

void ParticleSystem::Play() {
    m_particles.clear();
    m_playing = true;
    m_emitTime = 0;
    m_emitCarry = 0;
    Emit(settings.burst);
    // Without a steady emission the burst is everything, so IsAlive depends on the particles alone
    // from here.
    if (settings.rate <= 0 || settings.duration <= 0) m_playing = false;
}

void ParticleSystem::Stop() {
    m_playing = false;
}

void ParticleSystem::Clear() {
    m_particles.clear();
    m_playing = false;
}

void ParticleSystem::Emit(int count) {
    const Settings& s = settings;
    for (int i = 0; i < count && static_cast<int>(m_particles.size()) < s.maxParticles; ++i) {
        Particle p;
        float angle = (s.direction + (Random01() - 0.5f) * s.spread) * kDegToRad;
        float speed = s.speedMin + (s.speedMax - s.speedMin) * Random01();
        p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
        if (s.emitRadius > 0) {
            // The square root spreads the starts evenly over the disc: a draw of 0.25 gives half
            // the radius, and that inner circle holds a quarter of the area.
            float a = Random01() * 360.f * kDegToRad, r = s.emitRadius * std::sqrt(Random01());
            p.position = {std::cos(a) * r, std::sin(a) * r};
        }
        // The floor keeps the division by lifetime in SizeAt and ColorAt away from zero.
        p.lifetime = std::max(0.01f, s.lifetimeMin + (s.lifetimeMax - s.lifetimeMin) * Random01());
        p.rotation = Random01() * 360.f;
        p.spin = (Random01() * 2 - 1) * s.spinMax;
        m_particles.push_back(p);
    }
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0) return;
    for (Particle& p : m_particles) {
        p.age += dt;
        p.velocity.x += settings.gravity.x * dt;
        p.velocity.y += settings.gravity.y * dt;
        p.position.x += p.velocity.x * dt;
        p.position.y += p.velocity.y * dt;
        p.rotation += p.spin * dt;
    }
    // Expired particles go before new ones come, so their places count towards maxParticles in
    // this same step.
    m_particles.erase(std::remove_if(m_particles.begin(), m_particles.end(),
                                     [](const Particle& p) { return p.age >= p.lifetime; }),
                      m_particles.end());
    if (m_playing) {
        m_emitTime += dt;
        // Only the part of the step inside the duration emits: with a duration of 1, 0.9 already
        // elapsed and dt 0.3, span is 0.1.
        float span = std::min(dt, std::max(0.f, settings.duration - (m_emitTime - dt)));
        m_emitCarry += span * settings.rate;
        // Whole particles are emitted and the fraction is kept: at 0.4 per step the third step
        // reaches 1.2, emits one and carries 0.2.
        int n = static_cast<int>(m_emitCarry);
        m_emitCarry -= static_cast<float>(n);
        Emit(n);
        if (m_emitTime >= settings.duration) m_playing = false;
    }
}

float ParticleSystem::SizeAt(const Particle& p) const {
    float t = std::clamp(p.age / p.lifetime, 0.f, 1.f);
    return settings.startSize + (settings.endSize - settings.startSize) * t;
}

Color ParticleSystem::ColorAt(const Particle& p) const {
    float t = std::clamp(p.age / p.lifetime, 0.f, 1.f);
    Color c = Mix(settings.startColor, settings.endColor, t);
    return {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
}

void ParticleSystem::OnEnable() {
    if (playOnEnable) Play();
}

void ParticleSystem::OnUpdate() {
    Simulate(static_cast<float>(Time::DeltaTime()));
    if (!IsAlive() && stopDisablesObject) Owner().SetActive(false);
}

} // namespace engine
