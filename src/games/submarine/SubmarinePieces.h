#pragma once
// The submarine's own pieces: its collisions (Player), its movement from the input axes and the
// on-screen sticks (SubmarineBasicMovement), and its looks (the signal material, the lamps, the
// bubbles behind it, and the turn towards where it moves).
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/Curve.h"
#include "engine/core/Handle.h"
#include "games/submarine/SubmarineGameManager.h"

namespace Engine {
class Light;
class Material;
class MeshRenderer;
class ParticleSystem;
class GameObject;
}  // namespace Engine

namespace Spatium {

class Player : public Engine::Component {
public:
    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerEnter2D(Engine::Collider2D& other) override;
    void OnCollisionEnter(Engine::Collision& collision) override;
    void OnCollisionEnter2D(Engine::Collision2D& collision) override;

private:
    void Touched(Engine::GameObject* other, bool is2D);
};

// What moves the submarine this frame, each -1..1: x right, y up, z forward (depth), in the
// submarine's frame; from the keys and pad axes ("Horizontal", "Vertical", "Depth") and the touch
// controls' sticks. In the planes the screen's vertical takes both "Vertical" and "Depth", so the
// arrow keys move the submarine up and down the screen in every plane.
glm::vec3 SubmarineMoveAxes(bool is3D, glm::vec2 leftStick, float rightSlider, glm::vec3 keyAxes);

class SubmarineBasicMovement : public Engine::Component {
public:
    float speed = 4.0f;         // world units per second at full deflection (keys and pad)
    float androidSpeed = 4.0f;  // the same for the on-screen sticks
    Engine::Handle<SubmarineGameManager> submarineGameManager;

    void Update() override;
    // After a lost life the submarine waits at its respawn point until the player lets go of
    // the controls: a key still held from the mistake must not steer it straight out again and
    // cost life after life within a second.
    bool HeldAfterLostLife() const { return heldAfterLoss_; }

private:
    std::int32_t livesLostSeen_ = 0;
    bool heldAfterLoss_ = false;
};

class SubmarineNotification : public Engine::Component {
public:
    static constexpr float kMaterialChangeWaitingTime = 2.0f;
    static constexpr std::size_t kSignalIndex = 3;

    std::shared_ptr<Engine::Material> materialStop;
    std::shared_ptr<Engine::Material> materialDrive;
    std::shared_ptr<Engine::Material> materialReachCheckpoint;
    std::shared_ptr<Engine::Material> materialReachLevelEnd;
    Engine::Handle<Engine::MeshRenderer> renderer;  // the model's signal lamp; materials[3] signals

    void ChangeMaterial(SubmarineNoficationEvent event);
    bool CurrentlyUsingTimedMaterial() const { return timed_; }
    const std::shared_ptr<Engine::Material>& Signal() const { return signal_; }
    void Update() override;

private:
    void Apply(const std::shared_ptr<Engine::Material>& material);
    bool timed_ = false;
    float counter_ = 0.0f;
    std::shared_ptr<Engine::Material> signal_;
};

class SubmarineLights : public Engine::Component {
public:
    std::vector<Engine::Handle<Engine::Light>> lightsToControl;
    Engine::Curve lightCurveOn = Engine::Curve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    Engine::Curve lightCurveOff = Engine::Curve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    bool IsOn = false;

    float Brightness() const { return brightness_; }
    void Start() override;
    void Update() override;

private:
    std::vector<float> initial_;
    float brightness_ = 0.0f;
};

class SubmarineMoveParticleSystemController : public Engine::Component {
public:
    Engine::Handle<Engine::ParticleSystem> moveParSys;
    Engine::Handle<Engine::GameObject> submarine;

    void Start() override;
    void Update() override;

private:
    glm::vec3 currentSubPos_{0.0f};
};

class TurnInMoveDirection : public Engine::Component {
public:
    // The up of the turned object: towards the viewer in the planes, the world's up in 3D.
    glm::vec3 up{0.0f, 1.0f, 0.0f};
    // How fast the turn follows the movement (per second); 0 turns at once.
    float turnRate = 8.0f;

    void Start() override;
    void Update() override;

private:
    glm::vec3 previousPos_{0.0f};
};

// The look rotation along direction with up, or none when the direction is 0; a direction
// parallel to up takes the current forward's up instead (no not-a-number rotation).
std::optional<glm::quat> SafeLookRotation(const glm::vec3& direction, const glm::vec3& up);

}  // namespace Spatium
