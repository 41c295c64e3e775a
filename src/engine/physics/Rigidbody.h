#pragma once
// A body the physics world moves. Dynamic bodies fall, collide and are written back to their
// transform after each physics step; kinematic bodies follow their transform (or MovePosition) and
// push dynamic ones. The body's shape is the first volume on its object; with a plane-kind volume
// the body moves in the XY plane only. Fields are read at every physics step.
#include <cstdint>
#include <memory>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"

namespace Engine {

namespace detail {
struct BodyState;
}

// Bits of Rigidbody::constraints.
namespace RigidbodyConstraints {
inline constexpr std::uint32_t None = 0;
inline constexpr std::uint32_t FreezePositionX = 1u << 1;
inline constexpr std::uint32_t FreezePositionY = 1u << 2;
inline constexpr std::uint32_t FreezePositionZ = 1u << 3;
inline constexpr std::uint32_t FreezeRotationX = 1u << 4;
inline constexpr std::uint32_t FreezeRotationY = 1u << 5;
inline constexpr std::uint32_t FreezeRotationZ = 1u << 6;
inline constexpr std::uint32_t FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ;
inline constexpr std::uint32_t FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ;
inline constexpr std::uint32_t FreezeAll = FreezePosition | FreezeRotation;
}  // namespace RigidbodyConstraints

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

class Rigidbody : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    float mass = 1.0f;
    float drag = 0.0f;  // velocity lost per second: v *= 1 / (1 + drag * dt) each step
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    std::uint32_t constraints = RigidbodyConstraints::None;

    glm::vec3 velocity() const;
    void SetVelocity(const glm::vec3& velocity);
    glm::vec3 angularVelocity() const;  // radians per second
    void SetAngularVelocity(const glm::vec3& velocity);
    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);

    glm::vec3 position() const;
    glm::quat rotation() const;
    // Moves the body at the next physics step (a kinematic body sweeps there, pushing what it meets).
    void MovePosition(const glm::vec3& position);
    void MoveRotation(const glm::quat& rotation);

    bool IsSleeping() const;
    void WakeUp();

    detail::BodyState& state() const { return *state_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::unique_ptr<detail::BodyState> state_;
};

}  // namespace Engine
