/*
 * Simulates particles on the CPU and turns them into camera-facing squares. Each update moves and
 * ages the living particles, removes the expired ones, then emits new ones from bursts and from a
 * steady rate; both go through Spawn, which enforces maxParticles. Emitting and playing are
 * separate states: a system that has stopped emitting goes on playing until its last particle is
 * gone. Particles live in world space, so moving the object affects only those still to be
 * spawned.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace Engine {

ColorGradient::ColorGradient(std::initializer_list<std::pair<float, glm::vec4>> keys) : keys_(keys) {
    // Evaluate relies on ascending keys. The sort is stable, so two keys at the same time keep
    // their given order and form a hard step.
    std::stable_sort(keys_.begin(), keys_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
}

glm::vec4 ColorGradient::Evaluate(float t) const {
    if (keys_.empty()) return glm::vec4(1.0f);
    if (t <= keys_.front().first) return keys_.front().second;
    for (std::size_t i = 1; i < keys_.size(); ++i) {
        if (t <= keys_[i].first) {
            const float span = keys_[i].first - keys_[i - 1].first;
            // With keys at 0.2 and 0.6, t = 0.3 gives f = 0.25.
            const float f = span > 0.0f ? (t - keys_[i - 1].first) / span : 1.0f;
            return glm::mix(keys_[i - 1].second, keys_[i].second, f);
        }
    }
    return keys_.back().second;
}

// Seeding waits for the first spawn, so randomSeed can still be set after the component is
// created. A seed of 0 draws one from the shared generator instead.
void ParticleSystem::SeedIfNeeded() {
    if (seeded_) return;
    seeded_ = true;
    random_.InitState(randomSeed != 0 ? randomSeed : static_cast<std::uint32_t>(Random::Shared().engine()()));
}

void ParticleSystem::Awake() {
    if (playOnAwake) Play(false);
}

void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

void ParticleSystem::Play(bool withChildren) {
    if (withChildren) {
        // Each system found is called with false, which ends the recursion there.
        for (ParticleSystem* p : gameObject()->GetComponentsInChildren<ParticleSystem>(true)) p->Play(false);
        return;
    }
    // Playing a system that is already emitting does not restart its cycle.
    if (!emitting_) {
        time_ = 0.0f;
        rateCarry_ = 0.0f;
    }
    playing_ = true;
    emitting_ = true;
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
    if (withChildren) {
        for (ParticleSystem* p : gameObject()->GetComponentsInChildren<ParticleSystem>(true)) p->Stop(false, behavior);
        return;
    }
    emitting_ = false;
    if (behavior == ParticleStopBehavior::StopEmittingAndClear) particles_.clear();
    // With particles left, playing_ stays set and Simulate clears it once they have died.
    if (particles_.empty()) playing_ = false;
}

void ParticleSystem::Clear(bool withChildren) {
    if (withChildren) {
        for (ParticleSystem* p : gameObject()->GetComponentsInChildren<ParticleSystem>(true)) p->Clear(false);
        return;
    }
    particles_.clear();
    if (!emitting_) playing_ = false;
}

void ParticleSystem::Emit(int count) { Spawn(count); }

void ParticleSystem::Spawn(int count) {
    SeedIfNeeded();
    // Requests beyond the free room are dropped, not postponed.
    const int room = std::max(maxParticles - particleCount(), 0);
    count = std::min(count, room);
    if (count <= 0) return;
    const glm::vec3 origin = transform()->position();
    const glm::quat rotation = transform()->rotation();
    for (int i = 0; i < count; ++i) {
        Particle p;
        glm::vec3 direction;
        glm::vec3 offset(0.0f);
        if (shape == ParticleShape::Sphere) {
            // A uniform direction: uniform height on the axis and uniform angle around it.
            const float z = random_.Range(-1.0f, 1.0f);
            const float phi = random_.Range(0.0f, glm::two_pi<float>());
            const float r = std::sqrt(std::max(1.0f - z * z, 0.0f));
            direction = glm::vec3(r * std::cos(phi), r * std::sin(phi), z);
            // The cube root spreads the particles evenly through the volume: a random value of
            // 0.125 lands at half the radius, and a sphere of that size holds one eighth of the
            // volume.
            offset = direction * (shapeRadius * std::cbrt(random_.value()));
        } else {
            const float maxAngle = glm::radians(std::clamp(shapeAngle, 0.0f, 90.0f));
            // Picking the cosine evenly, not the angle, avoids crowding around the axis. At 60
            // degrees it runs from 0.5 to 1.
            const float cosAngle = random_.Range(std::cos(maxAngle), 1.0f);
            const float sinAngle = std::sqrt(std::max(1.0f - cosAngle * cosAngle, 0.0f));
            const float phi = random_.Range(0.0f, glm::two_pi<float>());
            direction = glm::vec3(sinAngle * std::cos(phi), sinAngle * std::sin(phi), cosAngle);
            // The square root does the same for the area of a disc. Reusing phi makes each
            // particle lean outwards from where it starts on the cone's base.
            const float rr = shapeRadius * std::sqrt(random_.value());
            offset = glm::vec3(rr * std::cos(phi), rr * std::sin(phi), 0.0f);
        }
        p.position = origin + rotation * offset;
        p.velocity = rotation * direction * random_.Range(startSpeed.min, startSpeed.max);
        // The lower limit keeps the division by lifetime in BuildGeometry away from zero.
        p.lifetime = std::max(random_.Range(startLifetime.min, startLifetime.max), 1e-4f);
        p.size = random_.Range(startSize.min, startSize.max);
        p.color = startColor;
        particles_.push_back(p);
    }
}

void ParticleSystem::FireBursts(float from, float to) {
    for (const ParticleBurst& burst : bursts) {
        // The end is excluded, so a burst falling exactly between two steps fires in the later one
        // only.
        if (burst.time >= from && burst.time < to) Spawn(burst.count);
    }
}

void ParticleSystem::Simulate(float dt) {
    if (dt < 0.0f) dt = 0.0f;
    const glm::vec3 gravity(0.0f, -9.81f * gravityModifier, 0.0f);
    for (Particle& p : particles_) {
        p.age += dt;
        // Velocity changes first, so the move below already includes this step's gravity.
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    // Expired particles go before emission, which frees their room under maxParticles. New ones
    // start at age 0 and first move in the next step.
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.age >= p.lifetime; }),
                     particles_.end());

    if (emitting_ && dt > 0.0f) {
        const float length = std::max(duration, 1e-3f);
        float from = time_;
        float to = time_ + dt;
        if (to >= length) {
            FireBursts(from, length + 1e-6f);
            if (looping) {
                // Whole cycles skipped by a long step fire their bursts once each, at most a few.
                to -= length;
                int guard = 0;
                while (to >= length && guard++ < 4) {
                    FireBursts(0.0f, length + 1e-6f);
                    to -= length;
                }
                // Discards any whole cycles left when the guard ran out, so time_ stays within the
                // cycle.
                to = std::fmod(to, length);
                from = 0.0f;
                FireBursts(from, to);
                time_ = to;
            } else {
                // Without looping, emission ends here and the living particles run out on their
                // own.
                time_ = length;
                emitting_ = false;
            }
        } else {
            FireBursts(from, to);
            time_ = to;
        }
        // The fraction is carried over, so low rates work at any frame rate: at 10 per second and
        // steps of 0.016 the carry grows by 0.16, and the seventh step reaches 1.12, spawns one
        // and keeps 0.12.
        rateCarry_ += std::max(rateOverTime, 0.0f) * dt;
        const int steady = static_cast<int>(rateCarry_);
        rateCarry_ -= static_cast<float>(steady);
        // Bursts were spawned above, so they take the free room before the steady flow does.
        Spawn(steady);
    }
    if (!emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::BuildGeometry(const ViewInfo& view, std::vector<ImmediateVertex>& out) const {
    for (const Particle& p : particles_) {
        const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        // An empty curve leaves the size alone. The colour needs no such test, since an empty
        // gradient evaluates to white.
        const float size = p.size * (sizeOverLifetime.keys().empty() ? 1.0f : sizeOverLifetime.Evaluate(t));
        const glm::vec4 color = p.color * colorOverLifetime.Evaluate(t);
        const glm::vec3 r = view.right * (size * 0.5f);
        const glm::vec3 u = view.up * (size * 0.5f);
        const ImmediateVertex a{p.position - r - u, {0, 0}, color};
        const ImmediateVertex b{p.position + r - u, {1, 0}, color};
        const ImmediateVertex c{p.position + r + u, {1, 1}, color};
        const ImmediateVertex d{p.position - r + u, {0, 1}, color};
        // Both triangles share the diagonal from a to c. Squares are added in storage order,
        // without sorting by depth.
        out.insert(out.end(), {a, b, c, a, c, d});
    }
}

}  // namespace Engine
