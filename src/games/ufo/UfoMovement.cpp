/*
 * Turns the player's input into the UFO's motion once per physics step. FixedUpdate reads the
 * axes, flattens the camera's directions onto the ground and lets UfoFlight work out the new
 * velocity, which goes to the rigid body or straight into the position. The tilt is applied to a
 * separate child object, so it does not affect the flight.
 */
#include "games/ufo/UfoMovement.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/InputManager.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/OnScreenJoystick.h"
#include "games/ufo/UfoGameManager.h"

namespace Spatium {

glm::vec3 UfoFlight::Step(glm::vec3 v, glm::vec3 input, const glm::vec3& right, const glm::vec3& forward,
                          float dt) const {
    input.y = 0.0f;
    if (glm::length(input) > 1.0f) input = glm::normalize(input);
    if (input.x != 0.0f || input.z != 0.0f) {
        const glm::vec3 dv = (input.x * right + input.z * forward) * acceleration * dt;
        glm::vec3 next(v.x + dv.x, v.y, v.z + dv.z);
        // The cap shortens the whole vector, so the direction is kept.
        if (glm::length(next) > maxVelocity) next = glm::normalize(next) * maxVelocity;
        return next;
    }
    // The damping is per call and ignores dt: 0.9 to the power 0.7 is about 0.93, so a speed of 5
    // drops to about 4.64 in one step. A different physics step length changes how soon the UFO
    // stops.
    if (glm::length(v) > 0.0001f) return v * std::pow(0.9f, ufoDecelerationRatio);
    return v;
}

// Pushing forward (z = 1) gives 15 degrees about x, pushing right (x = 1) gives -15 about z.
glm::vec3 UfoFlight::TiltTarget(glm::vec3 input) const {
    if (input.x == 0.0f && input.z == 0.0f) return glm::vec3(0.0f);
    return glm::vec3(input.z, 0.0f, -input.x) * tiltAngle;
}

glm::vec3 UfoMovement::ReadInput() const {
    if (inputOverride) return *inputOverride;
    auto& input = Engine::InputManager::Instance();
    // Forward is the binding's "Depth" axis (W/S, the arrows, the stick's y); "Vertical" is up
    // and down, which the UFO does not fly.
    glm::vec3 axes(input.GetAxisRaw("Horizontal"), 0.0f, input.GetAxisRaw("Depth"));
    if (movementStick) {
        // The stick replaces the axes only while it is held, so the keyboard still works beside
        // it.
        if (movementStick->held()) axes = glm::vec3(movementStick->horizontal(), 0.0f, movementStick->vertical());
    }
    return axes;
}

void UfoMovement::FixedUpdate() {
    if (manager && !manager->IsGamePlaying()) return;
    const glm::vec3 input = ReadInput();
    glm::vec3 right(1, 0, 0), forward(0, 0, 1);
    if (ufoCam) {
        // The camera's axes on the ground: steering is the same whatever its pitch.
        right = ufoCam->transform()->right();
        forward = ufoCam->transform()->forward();
        right.y = forward.y = 0.0f;
        // A camera looking straight down has no forward left once flattened; the world axis then
        // stands in, as a zero vector cannot be normalized.
        right = glm::length(right) > 0.0f ? glm::normalize(right) : glm::vec3(1, 0, 0);
        forward = glm::length(forward) > 0.0f ? glm::normalize(forward) : glm::vec3(0, 0, 1);
    }
    const float dt = Engine::Time::fixedDeltaTime();
    Engine::Transform* t = gameObject()->transform();
    // This local hides the member body, which is the object Tilt turns.
    if (auto* body = gameObject()->GetComponent<Engine::Rigidbody>()) {
        // The body's velocity after the last step: a wall may have stopped it.
        velocity = flight.Step(body->velocity(), input, right, forward, dt);
        body->SetVelocity(velocity);
        Tilt(input);
        return;
    }
    velocity = flight.Step(velocity, input, right, forward, dt);
    glm::vec3 p = t->position() + velocity * dt;
    // The walls: the UFO stops at them.
    for (int axis : {0, 2}) {
        // Each axis is held on its own: at x = -15.2 with a half size of 15, x becomes -15 and
        // loses its speed, while z keeps its own and the UFO slides along the wall.
        if (std::abs(p[axis]) > wallHalfSize) {
            p[axis] = std::copysign(wallHalfSize, p[axis]);
            velocity[axis] = 0.0f;
        }
    }
    t->SetPosition(p);
    Tilt(input);
}

void UfoMovement::Tilt(const glm::vec3& input) {
    if (body) {
        Engine::Transform* b = body->transform();
        const glm::quat target = Engine::Transform::EulerToQuat(flight.TiltTarget(input));
        // Covers a tenth of the remaining turn per step: from level towards 15 degrees, first 1.5,
        // then 1.35.
        b->SetLocalRotation(glm::normalize(glm::mix(b->localRotation(), target, flight.tiltSpeedRatio)));
    }
}

}  // namespace Spatium
