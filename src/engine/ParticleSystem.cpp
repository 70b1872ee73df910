/*
 * Emits, moves and draws short-lived 2D particles. Play seeds the generator, resets the cycle
 * clocks and bursts; Emit calls Spawn for each particle until the cap is reached. Simulate then
 * ages and moves the particles, drops the dead and emits more, while AppendDraw turns what is left
 * into draw commands without changing any state. The vector of particles is shared by all of
 * these, and simulateInWorld decides at both spawn and draw time which space its positions are in.
 */
#include "engine/ParticleSystem.h"

#include "engine/Reflect.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/Camera.h"
#include "engine/DrawList.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/SpriteCatalog.h"

namespace capy {

float ParticleSystem::Uniform(float lo, float hi) {
    // An empty or reversed range returns lo without drawing from rng_, so making a min and max
    // equal shifts the random values that follow in a seeded run.
    if (hi <= lo) return lo;
    return std::uniform_real_distribution<float>(lo, hi)(rng_);
}

void ParticleSystem::Play() {
    // plays_ is added so that repeated plays differ yet stay repeatable: a randomSeed of 7 gives
    // 7, 8, 9. A fixed seed also leaves the shared Random sequence untouched.
    const std::uint32_t seed =
        randomSeed != 0 ? randomSeed + plays_ : static_cast<std::uint32_t>(Random::Range(1, INT_MAX));
    ++plays_;
    rng_.seed(seed);
    cycleTime_ = 0;
    rateCarry_ = 0;
    playing_ = emitting_ = true;
    Emit(burstCount);
}

void ParticleSystem::Stop(bool clear) {
    // Live particles keep moving after a stop without clear, because Simulate does not test
    // playing_ before it ages them.
    playing_ = emitting_ = false;
    if (clear) Clear();
}

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Emit(int count) {
    // Particles beyond maxParticles are dropped, not queued, and a count of zero or less emits
    // nothing.
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) Spawn();
}

// The order of the random draws here is part of what a seed reproduces, so moving or adding one
// changes seeded effects.
void ParticleSystem::Spawn() {
    Particle p;
    float directionDeg;
    Vec2 offset;
    if (shape == eParticleShape::Cone) {
        offset = {Uniform(-radius, radius), 0};
        // 90 degrees is the y axis, so a coneAngle of 25 gives directions from 65 to 115.
        directionDeg = 90 + Uniform(-coneAngle, coneAngle);
    } else {
        // sqrt keeps the points evenly spread over the disc.
        const float r = radius * std::sqrt(Uniform(0, 1)), a = Uniform(0, 360);
        offset = Mathf::Direction(a) * r;
        directionDeg = Uniform(0, 360);
    }
    const Vec2 direction = Mathf::Direction(directionDeg);
    const float speed = Uniform(startSpeedMin, startSpeedMax);
    p.velocity = direction * speed;
    p.position = offset;
    if (simulateInWorld) {
        // The emitter's transform is applied once, at birth, so later moves of the emitter leave
        // the particle alone.
        const Transform& t = transform();
        p.position = t.TransformPoint(offset).xy();
        p.velocity = t.TransformDirection(Vec3(direction)).xy() * speed;
    }
    p.rotation = Uniform(startRotationMin, startRotationMax);
    p.spin = Uniform(rotationSpeedMin, rotationSpeedMax);
    p.size = Uniform(startSizeMin, startSizeMax);
    p.color = startColors.empty()
                  ? startColor
                  : startColors[std::uniform_int_distribution<std::size_t>(0, startColors.size() - 1)(rng_)];
    // The floor keeps AppendDraw from dividing by zero when it computes age over lifetime.
    p.lifetime = std::max(startLifetime, 1e-3f);
    particles_.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
    if (dt < 0) dt = 0;
    for (Particle& p : particles_) {
        p.age += dt;
        // Velocity changes before position, so gravity already acts in the first step: with
        // gravity 10 and dt 0.1, a particle at rest moves down 0.1.
        p.velocity.y -= gravity * dt;
        p.position = p.position + p.velocity * dt;
        p.rotation += p.spin * dt;
    }
    // The dead go before anything is emitted, which frees their places under maxParticles. New
    // particles are added after the ageing loop and so start at age 0.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (emitting_) {
        cycleTime_ += dt;
        rateCarry_ += rateOverTime * dt;
        // Only whole particles are emitted and the fraction is carried over. At 10 per second and
        // dt 0.0625 the carry is 0.625, then 1.25, which emits one and keeps 0.25.
        const int steady = static_cast<int>(rateCarry_);
        rateCarry_ -= static_cast<float>(steady);
        Emit(steady);
        if (cycleTime_ >= duration) {
            // The duration test keeps the loop below from running forever; a looping system with
            // duration 0 stops emitting after one step instead.
            if (looping && duration > 0) {
                // A long step can cover several cycles: with duration 1 and cycleTime_ 2.5, two
                // bursts are emitted and 0.5 remains.
                while (cycleTime_ >= duration) {
                    cycleTime_ -= duration;
                    Emit(burstCount);
                }
            } else {
                emitting_ = false;
            }
        }
    }
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::OnEnable() {
    Clear();
    // The flags are reset before Play, which sets them again. plays_ is kept, so enabling again
    // with a fixed seed moves on to the next seed.
    playing_ = emitting_ = false;
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() { Stop(true); }

void ParticleSystem::Update() { Simulate(Engine::Current().time().deltaTime()); }

void ParticleSystem::AppendDraw(DrawList& list, const std::function<Vec2(Vec3)>& toScreen, int layer, int order) const {
    if (particles_.empty()) return;
    Vec2 aspect{1, 1};
    if (!sprite.empty()) {
        const SpriteInfo& info = SpriteCatalog::Get(sprite);
        if (!info.found) return;
        const float longest = std::max(info.size.x, info.size.y);
        // Scales the longer side to 1, so a 200 by 100 sprite gives 1 by 0.5. A sprite of zero
        // size keeps the square default.
        if (longest > 0) aspect = info.size / longest;
    }
    for (const Particle& p : particles_) {
        const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        Color c = p.color;
        // With fadeOutStart 0.5 and t 0.75, alpha is multiplied by 1 - 0.25 / 0.5 = 0.5. The floor
        // on the divisor matters when fadeOutStart is just below 1.
        if (fadeOut && t > fadeOutStart) c.a *= 1 - (t - fadeOutStart) / std::max(1 - fadeOutStart, 1e-3f);
        if (c.a <= 0) continue;
        const float size = p.size * Mathf::Lerp(1, endSizeScale, t);
        const Vec2 ax = Mathf::Direction(p.rotation) * (size * aspect.x * 0.5f);
        const Vec2 ay = Mathf::Direction(p.rotation + 90) * (size * aspect.y * 0.5f);
        DrawCommand cmd;
        cmd.layer = layer;
        cmd.order = order;
        cmd.sprite = sprite;
        cmd.color = c;
        const Vec2 corners[4] = {p.position - ax - ay, p.position + ax - ay, p.position + ax + ay,
                                 p.position - ax + ay};
        // Each corner is mapped separately, so any rotation or scale in toScreen also shapes the
        // sprite.
        for (int i = 0; i < 4; ++i) cmd.corners[i] = toScreen(Vec3(corners[i]));
        list.Add(std::move(cmd));
    }
}

void ParticleSystem::DrawWorld(const WorldDrawContext& context) {
    const Camera& camera = context.camera;
    const int order = context.SortOrder(sortingOrder);
    if (simulateInWorld) {
        AppendDraw(
            context.list, [&](Vec3 p) { return camera.WorldToScreenPoint(p).xy(); }, 0, order);
    } else {
        // Positions are local here, so applying the current transform at draw time makes live
        // particles follow the emitter and take on its scale.
        const Transform& t = transform();
        AppendDraw(
            context.list, [&](Vec3 p) { return camera.WorldToScreenPoint(t.TransformPoint(p)).xy(); }, 0, order);
    }
}

void ParticleSystem::Reflect(Reflector& r) {
    r.Field("sprite", sprite);
    r.Field("startColor", startColor);
    r.Field("startColors", startColors);
    r.Field("startLifetime", startLifetime);
    r.Field("startSpeedMin", startSpeedMin);
    r.Field("startSpeedMax", startSpeedMax);
    r.Field("startSizeMin", startSizeMin);
    r.Field("startSizeMax", startSizeMax);
    r.Field("endSizeScale", endSizeScale);
    r.Field("startRotationMin", startRotationMin);
    r.Field("startRotationMax", startRotationMax);
    r.Field("rotationSpeedMin", rotationSpeedMin);
    r.Field("rotationSpeedMax", rotationSpeedMax);
    r.Field("gravity", gravity);
    r.Field("burstCount", burstCount);
    r.Field("rateOverTime", rateOverTime);
    r.Field("duration", duration);
    r.Field("looping", looping);
    r.Field("playOnAwake", playOnAwake);
    r.Field("shape", shape);
    r.Field("radius", radius);
    r.Field("coneAngle", coneAngle);
    r.Field("fadeOut", fadeOut);
    r.Field("fadeOutStart", fadeOutStart);
    r.Field("simulateInWorld", simulateInWorld);
    r.Field("maxParticles", maxParticles);
    r.Field("sortingOrder", sortingOrder);
}

} // namespace capy
