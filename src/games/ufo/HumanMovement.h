#pragma once
// A person wandering the city: waits a few seconds, then walks to a random reachable point, and
// again. The beam stops it (hovering); when the beam lets go, the lifted body falls back at 4
// units per second and the person walks on from where it landed. Its walk (HumanGait) follows the
// agent's speed and turns the figure's joints.
#include <array>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Random.h"
#include "engine/navigation/NavMeshTypes.h"
#include "games/ufo/HumanGait.h"

namespace Engine {
class GameObject;
class NavMeshAgent;
}  // namespace Engine

namespace Spatium {

class HumanMovement : public Engine::Component {
public:
    static constexpr float kWalkingSpeed = 0.05f;  // agent speeds above this count as walking

    // seed: the person's own stream (waiting times, targets), so a seed replays the crowd.
    explicit HumanMovement(std::uint32_t seed) : random(seed) {}

    void StartHovering();
    // Drops `mesh` (the lifted body, a child of the person) back to the ground.
    void StartFalling(Engine::GameObject* mesh);
    bool IsFalling() const { return isFalling; }
    void IsFalling(bool value) { isFalling = value; }
    bool Hovering() const { return hovering; }
    // Derived from the agent's speed each frame.
    bool IsWalking() const { return isWalking; }
    const HumanGait& Gait() const { return gait; }

    void Start() override;
    void Update() override;

    float waitingTimeMin = 3.0f;
    float waitingTimeMax = 10.0f;
    float fallingSpeed = 4.0f;
    float targetRange = 15.0f;  // targets are drawn in the city's square

private:
    void FallStep();
    void Wander();
    void Animate();

    Engine::Random random;
    Engine::Handle<Engine::NavMeshAgent> agent;
    Engine::Handle<Engine::GameObject> fallingMesh;
    Engine::Handle<Engine::GameObject> model;  // sways and dips while walking
    std::array<Engine::Handle<Engine::GameObject>, 4> joints;  // legs, arms
    HumanGait gait;  // the person's animation
    bool posed = false;  // the figure shows the gait's rest pose already
    Engine::NavMeshPath path;
    float waitLeft = -1.0f;  // < 0: no wait under way
    bool isFalling = false;
    bool hovering = false;
    bool isWalking = false;
};

}  // namespace Spatium
