#pragma once
// The UFO's flight: the movement axes accelerate it along the camera's ground axes up to a top
// speed; without input it is damped each physics step; it tilts into the direction it is pushed.
// With a rigid body it flies through the physics world and the walls around the city stop it;
// without one it is moved directly and held inside the same square.
#include <optional>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace Engine {
class GameObject;
class OnScreenJoystick;
}  // namespace Engine

namespace Spatium {

class UfoGameManager;

struct UfoFlight {
    float acceleration = 7.0f;
    float ufoDecelerationRatio = 0.7f;
    float maxVelocity = 5.0f;
    float tiltAngle = 15.0f;
    float tiltSpeedRatio = 0.1f;

    // One physics step: the new velocity from input (x right, z forward; longer than 1 is
    // shortened) on the camera's ground axes.
    glm::vec3 Step(glm::vec3 velocity, glm::vec3 input, const glm::vec3& right, const glm::vec3& forward,
                   float dt) const;
    // The tilt the body turns towards (Euler degrees).
    glm::vec3 TiltTarget(glm::vec3 input) const;
};

class UfoMovement : public Engine::Component {
public:
    void FixedUpdate() override;

    UfoFlight flight;
    Engine::Handle<Engine::GameObject> ufoCam;
    Engine::Handle<Engine::GameObject> body;  // tilts
    Engine::Handle<UfoGameManager> manager;
    Engine::Handle<Engine::OnScreenJoystick> movementStick;
    float wallHalfSize = 15.0f;  // from the "Reference" object's scale: half of it
    // Replaces the player's axes (a test flies without a keyboard).
    std::optional<glm::vec3> inputOverride;

    glm::vec3 Velocity() const { return velocity; }

private:
    glm::vec3 ReadInput() const;
    void Tilt(const glm::vec3& input);
    glm::vec3 velocity{0.0f};
};

}  // namespace Spatium
