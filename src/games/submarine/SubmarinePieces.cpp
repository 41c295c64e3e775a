/*
 * Steers the submarine, passes its obstacle contacts to the game manager and drives its looks.
 * Outside debug mode the movement runs only while the game is playing with the light off, no
 * checkpoint pause and no finished game; after a step it reports whether the submarine is moving.
 * A lost life comes back through the manager's count, which the movement compares with the one it
 * last saw. The bubbles and the turn read no input: they compare this frame's position with the
 * last one, so they follow whatever moved the object.
 */
#include "games/submarine/SubmarinePieces.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/InputManager.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "games/submarine/SubmarineCourse.h"
#include "games/submarine/SubmarineGameManager.h"
#include "games/submarine/SubmarineTouchControls.h"

namespace Spatium {

void Player::OnTriggerEnter(Engine::Collider& other) { Touched(other.gameObject(), false); }
void Player::OnTriggerEnter2D(Engine::Collider2D& other) { Touched(other.gameObject(), true); }
void Player::OnCollisionEnter(Engine::Collision& collision) { Touched(collision.gameObject, false); }
void Player::OnCollisionEnter2D(Engine::Collision2D& collision) { Touched(collision.gameObject, true); }

// Contacts of both physics kinds end here, and one counts only when its kind fits the scene: 2D
// contacts in the planes, 3D contacts in the 3D scene.
void Player::Touched(Engine::GameObject* other, bool is2D) {
    if (!other || is2D == Is3DScene() || !other->CompareTag("Obstacle")) return;
    if (SubmarineGameManager* manager = SubmarineGameManager::Instance()) manager->LoseLife();
}

// Stick and key deflections are added and then clamped per axis, so pushing both the same way
// gives 1, not 2, and opposite ones cancel out.
glm::vec3 SubmarineMoveAxes(bool is3D, glm::vec2 leftStick, float rightSlider, glm::vec3 keyAxes) {
    if (is3D) {
        return glm::clamp(glm::vec3(leftStick.x + keyAxes.x, rightSlider + keyAxes.y, leftStick.y + keyAxes.z),
                          glm::vec3(-1.0f), glm::vec3(1.0f));
    }
    // The plane's two screen axes: the left stick's unused axis is masked by the touch controls.
    const float right = leftStick.x + keyAxes.x;
    const float up = leftStick.y + rightSlider + keyAxes.y + keyAxes.z;
    return {std::clamp(right, -1.0f, 1.0f), std::clamp(up, -1.0f, 1.0f), 0.0f};
}

void SubmarineBasicMovement::Update() {
    SubmarineGameManager* manager = submarineGameManager.Get();
    if (!manager) return;
    if (!manager->Debug() && (!manager->IsGamePlaying() || manager->IsLightOn() || manager->WaitAfterCheckpoint() ||
                              manager->Done())) {
        return;
    }
    const auto& input = Engine::InputManager::Instance();
    const glm::vec3 keys(input.GetAxisRaw("Horizontal"), input.GetAxisRaw("Vertical"), input.GetAxisRaw("Depth"));
    const bool is3D = manager->GetAxisType() == AxisType::XYZ;
    glm::vec2 left = SubmarineLeftStick();
    float right = SubmarineRightSlider();
    // In ZY the left stick's depth is the screen's horizontal.
    if (manager->GetAxisType() == AxisType::ZY) left = {left.y, 0.0f};
    const float dt = Engine::Time::deltaTime();
    const glm::vec3 axes = SubmarineMoveAxes(is3D, left, right, keys);
    // Comparing counts finds the loss even if it happened while the checks above kept this method
    // from running; the hold then starts on the first frame that gets here.
    if (manager->LivesLost() != livesLostSeen_) {
        livesLostSeen_ = manager->LivesLost();
        heldAfterLoss_ = true;
    }
    if (heldAfterLoss_) {
        // The hold ends only when every combined axis is exactly 0. Until then neither the
        // position nor the moving signal is updated.
        if (axes != glm::vec3(0.0f)) return;
        heldAfterLoss_ = false;
    }
    // Any stick deflection selects the touch speed, even with keys held. At 4 units per second and
    // a frame of 0.02 s, full deflection moves 0.08 units.
    const float rate = (left != glm::vec2(0.0f) || right != 0.0f) ? androidSpeed : speed;
    Engine::Transform* t = transform();
    t->SetPosition(t->position() + (t->right() * axes.x + t->up() * axes.y + t->forward() * axes.z) * rate * dt);
    manager->ChangeSubmarineNotificationMaterial(axes != glm::vec3(0.0f) ? SubmarineNoficationEvent::Moving
                                                                         : SubmarineNoficationEvent::NotMoving);
}

void SubmarineNotification::ChangeMaterial(SubmarineNoficationEvent event) {
    // Events that arrive while a timed material shows are dropped, not queued.
    if (timed_) return;
    switch (event) {
        case SubmarineNoficationEvent::NotMoving: Apply(materialStop); break;
        case SubmarineNoficationEvent::ReachedCheckpoint:
            Apply(materialReachCheckpoint);
            timed_ = true;
            counter_ = 0.0f;
            break;
        case SubmarineNoficationEvent::LostLife:
            Apply(materialReachLevelEnd);
            timed_ = true;
            counter_ = 0.0f;
            break;
        default: Apply(materialDrive); break;
    }
}

void SubmarineNotification::Apply(const std::shared_ptr<Engine::Material>& material) {
    // Recorded before the renderer check, so Signal() also answers when there is no model to
    // paint.
    signal_ = material;
    Engine::MeshRenderer* target = renderer.Get();
    if (!target || !material) return;
    // A model with the full list signals with its fourth material; a lamp of its own with its only one.
    const std::size_t index = target->materials.size() > kSignalIndex ? kSignalIndex : 0;
    if (!target->materials.empty()) target->materials[index] = material;
}

void SubmarineNotification::Update() {
    if (!timed_) return;
    counter_ += Engine::Time::deltaTime();
    if (counter_ > kMaterialChangeWaitingTime) {
        // Must be cleared before the call below, which would otherwise return at once and leave
        // the timed material in place.
        timed_ = false;
        ChangeMaterial(SubmarineNoficationEvent::NotMoving);
    }
}

void SubmarineLights::Start() {
    initial_.clear();
    // An empty handle still gets an entry, which keeps both lists paired by index. These
    // intensities are the full values that the curves scale.
    for (const auto& light : lightsToControl) initial_.push_back(light ? light->intensity : 0.0f);
    Update();
}

void SubmarineLights::Update() {
    const float dt = Engine::Time::deltaTime();
    // Brightness moves by 1 per second and serves as the time on the curve. Switching off walks
    // its curve backwards from the current value, so with the two equal default curves a switch at
    // 0.4 goes on from there without a jump.
    if (IsOn && brightness_ < 1.0f) {
        brightness_ = std::clamp(brightness_ + dt, 0.0f, lightCurveOn.LastKeyTime());
    } else if (!IsOn && brightness_ > 0.0f) {
        brightness_ = std::clamp(brightness_ - dt, 0.0f, lightCurveOff.LastKeyTime());
    }
    const Engine::Curve& curve = IsOn ? lightCurveOn : lightCurveOff;
    for (std::size_t i = 0; i < lightsToControl.size() && i < initial_.size(); ++i) {
        if (Engine::Light* light = lightsToControl[i].Get()) light->intensity = curve.Evaluate(brightness_) * initial_[i];
    }
}

void SubmarineMoveParticleSystemController::Start() {
    // Taking the position here keeps the first Update from reading the distance to the origin as
    // movement.
    if (submarine) currentSubPos_ = submarine->transform()->position();
    if (moveParSys) moveParSys->Stop(true);
}

void SubmarineMoveParticleSystemController::Update() {
    Engine::ParticleSystem* emitter = moveParSys.Get();
    if (!emitter || !submarine) return;
    const glm::vec3 now = submarine->transform()->position();
    if (glm::length(now - currentSubPos_) > 1e-5f) {
        // The burst of 15 is given only when the emitter was not running, so a steady drive does
        // not repeat it each frame.
        if (!emitter->isEmitting()) {
            emitter->Emit(15);
            emitter->Play(true);
        }
    } else if (emitter->isEmitting()) {
        emitter->Stop(true);
    }
    currentSubPos_ = now;
}

std::optional<glm::quat> SafeLookRotation(const glm::vec3& direction, const glm::vec3& up) {
    if (glm::length(direction) < 1e-6f) return std::nullopt;
    const glm::vec3 f = glm::normalize(direction);
    glm::vec3 u = glm::length(up) < 1e-6f ? glm::vec3(0.0f, 1.0f, 0.0f) : glm::normalize(up);
    // Straight along up: any up across the direction does.
    if (std::fabs(glm::dot(f, u)) > 0.9999f) u = std::fabs(f.z) < 0.9f ? glm::vec3(0.0f, 0.0f, 1.0f) : glm::vec3(1.0f, 0.0f, 0.0f);
    // The matrix needs three perpendicular unit columns: right is up x forward, and the true up is
    // forward x right. For direction and up both (0,1,0), the replacement above makes up (0,0,1),
    // so right is (-1,0,0) and the true up (0,0,1). Without it the cross product would be 0 and
    // could not be normalized.
    const glm::vec3 r = glm::normalize(glm::cross(u, f));
    return glm::quat_cast(glm::mat3(r, glm::cross(f, r), f));
}

void TurnInMoveDirection::Start() { previousPos_ = transform()->position(); }

void TurnInMoveDirection::Update() {
    const glm::vec3 now = transform()->position();
    // Standing still gives no rotation, so the object keeps its last heading.
    if (auto look = SafeLookRotation(now - previousPos_, up)) {
        // A rate of 8 and a frame of 0.02 s cover 0.16 of the remaining turn; a frame of 0.2 s
        // would give 1.6, and the cap at 1 keeps it from overshooting.
        const float blend = turnRate <= 0.0f ? 1.0f : std::min(turnRate * Engine::Time::deltaTime(), 1.0f);
        transform()->SetRotation(glm::slerp(transform()->rotation(), *look, blend));
    }
    previousPos_ = now;
}

}  // namespace Spatium
