#pragma once
// Particles: emitted in bursts at set times of the cycle and at a steady rate, each with a lifetime,
// a start speed along the emitter's shape, gravity, and size and colour over its life. Particles
// live in world space and are drawn as camera-facing squares with the system's material.
//
// Play starts the cycle; Stop ends emission and, unless asked to clear, lets live particles finish;
// isPlaying stays true until then. Emit adds particles at once, playing or not.
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Curve.h"
#include "engine/core/Random.h"
#include "engine/render/ImmediateVertex.h"
#include "engine/render/Material.h"

namespace Engine {

struct ParticleBurst {
    float time = 0.0f;  // seconds into the cycle
    int count = 0;
};

// A value picked uniformly between min and max for each particle.
struct ParticleRange {
    float min = 0.0f;
    float max = 0.0f;
    ParticleRange() = default;
    ParticleRange(float value) : min(value), max(value) {}  // NOLINT: a constant reads naturally
    ParticleRange(float lo, float hi) : min(lo), max(hi) {}
};

// Colour keys over 0..1 of a particle's life, blended linearly; white when empty.
class ColorGradient {
public:
    ColorGradient() = default;
    ColorGradient(std::initializer_list<std::pair<float, glm::vec4>> keys);
    glm::vec4 Evaluate(float t) const;
    bool empty() const { return keys_.empty(); }

private:
    std::vector<std::pair<float, glm::vec4>> keys_;
};

struct Particle {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    float age = 0.0f;
    float lifetime = 1.0f;
    float size = 1.0f;
    glm::vec4 color{1.0f};
};

enum class ParticleShape {
    Cone,    // along the emitter's forward axis, spread by shapeAngle, from a disc of shapeRadius
    Sphere,  // in every direction, from a ball of shapeRadius
};

enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

class ParticleSystem : public Component {
public:
    // Settings.
    float duration = 5.0f;
    bool looping = true;
    bool playOnAwake = true;
    ParticleRange startLifetime{5.0f};
    ParticleRange startSpeed{5.0f};
    ParticleRange startSize{1.0f};
    glm::vec4 startColor{1.0f};
    float gravityModifier = 0.0f;  // times 9.81 m/s² downwards
    int maxParticles = 1000;
    float rateOverTime = 10.0f;  // particles per second while emitting
    std::vector<ParticleBurst> bursts;
    ParticleShape shape = ParticleShape::Cone;
    float shapeAngle = 25.0f;
    float shapeRadius = 0.0f;
    Curve sizeOverLifetime;  // multiplier over 0..1 of the life; none means 1
    ColorGradient colorOverLifetime;
    std::shared_ptr<Material> material;  // none: a soft round dot
    std::uint32_t randomSeed = 0;        // 0 draws a seed from the shared random source

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    void Clear(bool withChildren = true);
    void Emit(int count);
    // Advances by dt seconds (Update does this with the scaled frame time).
    void Simulate(float dt);

    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    bool isStopped() const { return !playing_ && particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    float time() const { return time_; }
    const std::vector<Particle>& particles() const { return particles_; }

    // Appends two triangles per particle, facing the viewer.
    void BuildGeometry(const ViewInfo& view, std::vector<ImmediateVertex>& out) const;

    void Awake() override;
    void Update() override;

private:
    void Spawn(int count);
    void FireBursts(float from, float to);
    void SeedIfNeeded();

    std::vector<Particle> particles_;
    Random random_{1u};
    bool seeded_ = false;
    bool playing_ = false;
    bool emitting_ = false;
    float time_ = 0.0f;
    float rateCarry_ = 0.0f;
};

}  // namespace Engine
