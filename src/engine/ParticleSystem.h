#pragma once
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/WorldDrawable.h"

namespace capy {

enum class eParticleShape { Circle, Cone };

/// Simple 2D particles (confetti, dust puffs, coin bursts, stars): bursts and a steady rate,
/// random speed, size, colour and spin, gravity and a fade at the end of life. Simulated in
/// game time in Update, drawn as sprites in the world layer. Each play draws one seed from the
/// shared capy::Random (unless `randomSeed` is set), so seeded runs repeat exactly.
class ParticleSystem : public WorldDrawable {
public:
    std::string TypeName() const override { return "ParticleSystem"; }
    void Reflect(Reflector& r) override;
    /// Resource path of the particle sprite; empty draws plain squares of the particle colour.
    std::string sprite;
    Color startColor = Color::White();
    /// When not empty, each particle takes one of these at random instead of startColor.
    std::vector<Color> startColors;
    float startLifetime = 1;
    float startSpeedMin = 1, startSpeedMax = 1;
    /// Particle size in world units (the sprite's larger side).
    float startSizeMin = 0.2f, startSizeMax = 0.2f;
    /// Size multiplier reached at the end of life (1: constant).
    float endSizeScale = 1;
    float startRotationMin = 0, startRotationMax = 0;
    /// Spin in degrees per second.
    float rotationSpeedMin = 0, rotationSpeedMax = 0;
    /// Downward acceleration in world units per second squared (negative lifts).
    float gravity = 0;
    /// Particles emitted at the start of each cycle.
    int burstCount = 10;
    /// Particles emitted per second while playing.
    float rateOverTime = 0;
    /// Length of one cycle in seconds.
    float duration = 1;
    bool looping = false;
    bool playOnAwake = true;
    /// Circle: from anywhere within `radius`, in every direction. Cone: from within `radius`
    /// across the emitter's x axis, within `coneAngle` degrees either side of its y axis.
    eParticleShape shape = eParticleShape::Circle;
    float radius = 0;
    float coneAngle = 25;
    /// Fade the alpha to 0 over the last part of each life, starting at `fadeOutStart` (0..1).
    bool fadeOut = true;
    float fadeOutStart = 0.5f;
    /// True: particles keep their world positions when the emitter moves.
    bool simulateInWorld = false;
    int maxParticles = 500;
    int sortingOrder = 0;
    /// Fixed seed; 0 draws one from capy::Random on each Play.
    std::uint32_t randomSeed = 0;

    struct Particle {
        Vec2 position; // local to the emitter, or world when simulateInWorld
        Vec2 velocity;
        float rotation = 0, spin = 0;
        float size = 0;
        Color color;
        float age = 0, lifetime = 1;
    };

    /// Starts a new cycle from time 0 (bursting now); particles already alive carry on.
    void Play();
    /// Stops emitting; with `clear` the live particles vanish too.
    void Stop(bool clear = false);
    /// Removes every live particle.
    void Clear();
    /// Emits `count` particles now, whether playing or not.
    void Emit(int count);
    /// Playing from Play until Stop, or, when not looping, until the cycle is over and the last
    /// particle has died.
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    /// Advances the simulation by `seconds` (Update does this with the frame's game time).
    void Simulate(float seconds);

    /// Adds one command a particle, mapping simulation-space points (the emitter's local space,
    /// or world space when simulateInWorld) to screen pixels with `toScreen`. The interface
    /// canvas uses this for effects that live on it.
    void AppendDraw(DrawList& list, const std::function<Vec2(Vec3)>& toScreen, int layer, int order) const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void DrawWorld(const WorldDrawContext& context) override;

private:
    void Spawn();
    float Uniform(float lo, float hi);

    std::vector<Particle> particles_;
    std::mt19937 rng_{1};
    std::uint32_t plays_ = 0;
    float cycleTime_ = 0;
    float rateCarry_ = 0;
    bool playing_ = false;
    bool emitting_ = false;
};

} // namespace capy
