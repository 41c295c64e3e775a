/*
 * Moves the submarine's two cameras. ZoomCamera2D eases the local z of its camera to a requested
 * distance. CustomizableCamera keeps a yaw and a pitch that either a timed turn (LookAt,
 * ResetLook) or the stick changes, never both in one frame. LateUpdate then derives the camera's
 * place from these angles, pulls it in when something blocks the sight line, and smooths the
 * offsets.
 */
#include "games/submarine/SubmarineCameras.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "games/submarine/SubmarineGameManager.h"
#include "games/submarine/SubmarineTouchControls.h"

namespace Spatium {
namespace {

// fmod keeps the sign and leaves less than a full turn, so one correction is enough: 190 becomes
// -170, and -180 becomes 180.
float Wrap180(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}

// Without a manager the game counts as playing, so the cameras also work in a scene that has none.
bool Playing() {
    SubmarineGameManager* manager = SubmarineGameManager::Instance();
    return !manager || manager->IsGamePlaying();
}

}  // namespace

// For 170 and -170 the start becomes -190, leaving 20 degrees to turn instead of 340. This needs a
// target within (-180, 180] and a current angle less than a full turn from zero.
float ShortWayStart(float current, float target) {
    if (std::fabs(current - target) > 180.0f) return current >= 0.0f ? current - 360.0f : current + 360.0f;
    return current;
}

// Yaw 0 looks along +z: (1, 0, 1) gives yaw 45 and pitch 0, and (0, 1, 1) gives yaw 0 and pitch
// 45.
glm::vec2 YawPitchOf(const glm::vec3& direction) {
    if (glm::length(direction) < 1e-6f) return glm::vec2(0.0f);
    const float yaw = glm::degrees(std::atan2(direction.x, direction.z));
    const float pitch = glm::degrees(std::atan2(direction.y, std::sqrt(direction.x * direction.x + direction.z * direction.z)));
    return {Wrap180(yaw), Wrap180(pitch)};
}

void ZoomCamera2D::ZoomCamera(float destination) {
    if (running_ || !theCamera) return;
    running_ = true;
    start_ = theCamera->transform()->localPosition().z;
    destination_ = destination;
    elapsed_ = 0.0f;
}

void ZoomCamera2D::Update() {
    if (!running_ || !theCamera || !Playing()) return;
    // The speed scales the clock: at 2 the zoom takes 0.25 s. Outside play the clock stands still
    // and the zoom resumes later.
    elapsed_ += Engine::Time::deltaTime() * zoomCameraSpeed;
    const float t = std::min(elapsed_ / kZoomSeconds, 1.0f);
    const float z = start_ + (destination_ - start_) * turnCameraCurve.Evaluate(t);
    // Sets x and y to 0 too, so an offset of the camera object belongs on its parent.
    theCamera->transform()->SetLocalPosition({0.0f, 0.0f, z});
    if (elapsed_ >= kZoomSeconds) running_ = false;
}

// The player must be set before this runs, since the offsets used later are copied here. Later
// changes to pivotOffset, camOffset or maxVerticalAngle are not read again by this class.
void CustomizableCamera::Awake() {
    Engine::GameObject* target = player.Get();
    if (!target) return;
    Engine::Transform* own = transform();
    own->SetPosition(target->transform()->position() + pivotOffset + camOffset);
    own->SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    // Must follow SetPosition, as it measures the placed camera. The default offsets add up to (0,
    // 1.6, -6), about 6.21 long, so the reach is about 5.71.
    relCameraPosMag_ = glm::length(own->position() - target->transform()->position()) - 0.5f;
    smoothPivotOffset_ = targetPivotOffset_ = pivotOffset;
    smoothCamOffset_ = targetCamOffset_ = camOffset;
    angleH_ = target->transform()->eulerAngles().y;
    targetMaxVerticalAngle_ = maxVerticalAngle;
}

void CustomizableCamera::TurnByStick(glm::vec2 stick, float dt) {
    // At the default speed, a full stick turns 6 degrees in a frame of 1/60 s.
    angleH_ += std::clamp(stick.x, -1.0f, 1.0f) * horizontalAimingSpeed * dt;
    angleV_ += std::clamp(stick.y, -1.0f, 1.0f) * verticalAimingSpeed * dt;
    angleH_ = std::fmod(angleH_, 360.0f);
    angleV_ = std::clamp(std::fmod(angleV_, 360.0f), minVerticalAngle, targetMaxVerticalAngle_);
}

void CustomizableCamera::LookAt(const glm::vec3& position) {
    if (turning_ || !player) return;
    // Measured from the submarine and not from the camera, which stands behind and above it.
    const glm::vec2 yawPitch = YawPitchOf(position - player->transform()->position());
    StartTurn(yawPitch.x, yawPitch.y);
}

void CustomizableCamera::ResetLook() {
    if (turning_) return;
    StartTurn(0.0f, 0.0f);
}

void CustomizableCamera::StartTurn(float yaw, float pitch) {
    angleH_ = ShortWayStart(angleH_, yaw);
    turnFrom_ = {angleH_, angleV_};
    turnTo_ = {yaw, pitch};
    turnElapsed_ = 0.0f;
    turning_ = turnFrom_ != turnTo_;
    if (!turning_) angleH_ = yaw;
}

// The player must exist, as the handle is not tested here. Triggers, the submarine and the
// camera's own object do not block. The two rays differ in reach: the first uses the length stored
// by Awake, the second the given distance.
bool CustomizableCamera::SeesBothWays(const glm::vec3& candidate, float distance) const {
    const Engine::GameObject* target = player.Get();
    const glm::vec3 aimAt = target->transform()->position() + glm::vec3(0.0f, playerHalfHeight, 0.0f);
    auto blocked = [&](const glm::vec3& from, const glm::vec3& to, float reach) {
        const glm::vec3 direction = to - from;
        if (glm::length(direction) < 1e-5f) return false;
        for (const Engine::RaycastHit& hit : Engine::Physics::RaycastAll(from, glm::normalize(direction), reach)) {
            const Engine::GameObject* object = hit.collider ? hit.collider->gameObject() : nullptr;
            if (!object || hit.collider->isTrigger || object == target || object == gameObject()) continue;
            return true;
        }
        return false;
    };
    return !blocked(candidate, aimAt, relCameraPosMag_) && !blocked(aimAt, candidate, distance);
}

void CustomizableCamera::LateUpdate() {
    Engine::GameObject* target = player.Get();
    if (!target) return;
    const float dt = Engine::Time::deltaTime();
    SubmarineGameManager* manager = SubmarineGameManager::Instance();
    const bool lit = !manager || manager->IsLightOn();
    if (turning_) {
        // A turn waits while the game is paused or the light is off. It stays pending, so the
        // stick has no effect until it is finished.
        if (Playing() && lit) {
            turnElapsed_ += dt * turnCameraSpeed;
            const float t = turnCameraCurve.Evaluate(std::min(turnElapsed_ / kTurnSeconds, 1.0f));
            angleH_ = turnFrom_.x + (turnTo_.x - turnFrom_.x) * t;
            angleV_ = turnFrom_.y + (turnTo_.y - turnFrom_.y) * t;
            // Sets the exact end angles, whatever the curve returned last.
            if (turnElapsed_ >= kTurnSeconds) {
                angleH_ = turnTo_.x;
                angleV_ = turnTo_.y;
                turning_ = false;
            }
        }
    } else if ((!manager || (manager->IsGamePlaying() && lit))) {
        TurnByStick(SubmarineViewStick(), dt);
    }

    const glm::quat yaw = glm::angleAxis(glm::radians(angleH_), glm::vec3(0.0f, 1.0f, 0.0f));
    // angleV_ counts upwards, while a positive turn about x tips +z down, hence the minus.
    const glm::quat aim = Engine::Transform::EulerToQuat({-angleV_, angleH_, 0.0f});
    const glm::vec3 at = target->transform()->position();
    // The pivot turns with the yaw alone and so stays above the submarine when the view pitches.
    const glm::vec3 base = at + yaw * targetPivotOffset_;
    // Starts from the full offset in each frame, so the camera moves out again once the view is
    // clear. From -6 the search takes at most ten steps and ends at -1 even if still blocked.
    glm::vec3 offset = targetCamOffset_;
    // Closer by half a unit while something hides the submarine, but never past it.
    while (offset.z < -kMinDistance && !SeesBothWays(base + aim * offset, std::fabs(offset.z))) {
        offset.z = std::min(offset.z + 0.5f, -kMinDistance);
    }
    // A frame of 1/60 s closes a sixth of the gap at the default smoothing. The cap keeps a long
    // frame from overshooting.
    const float blend = std::min(smooth * dt, 1.0f);
    smoothPivotOffset_ += (targetPivotOffset_ - smoothPivotOffset_) * blend;
    smoothCamOffset_ += (offset - smoothCamOffset_) * blend;
    transform()->SetPosition(at + yaw * smoothPivotOffset_ + aim * smoothCamOffset_);
    transform()->SetRotation(aim);
}

}  // namespace Spatium
