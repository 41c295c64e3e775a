/*
 * Moves two cameras with small per-frame animations: a switch that glides the side camera between
 * the player's eyes and an outside point, and a focus that turns the active camera. Callers only
 * set goals and flags; Update then advances one of the two, the switch first. A start request is
 * dropped while either runs, because both share the direction flag and the look-at points.
 */
#include "games/pinata/PinataCameraControl.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "games/pinata/PinataGameManager.h"

namespace Spatium {

namespace {
AxisType ManagerAxis() {
    PinataGameManager* manager = PinataGameManager::Instance();
    return manager ? manager->GetAxisType() : AxisType::X;
}
void SetOn(Engine::Camera* camera, bool on) {
    if (camera) camera->SetEnabled(on);
}
glm::vec3 Lerp(const glm::vec3& a, const glm::vec3& b, float t) { return a + (b - a) * t; }
}  // namespace

void PinataCameraControl::Start() {
    activeCamera = 0;
    SetOn(firstPersonCamera.Get(), true);
    SetOn(thirdPersonCamera.Get(), false);
}

void PinataCameraControl::Update() {
    Engine::Camera* first = firstPersonCamera.Get();
    if (first) {
        const AxisType axis = ManagerAxis();
        // On X and Z this rewrites the rotation every frame, so a pitch from RotateOnX lasts only
        // on Y.
        if (axis == AxisType::X) first->transform()->SetEulerAngles({0.0f, 90.0f, 0.0f});
        if (axis == AxisType::Z) first->transform()->SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
    if (switchActive_) {
        AdvanceSwitch();
    } else if (focusActive_) {
        AdvanceFocus();
    }
    // Runs after the switch step, so its LookAt replaces the one the glide made this frame. The
    // countdown pauses during a focus.
    if (followObjectTimer > 0.0f && !focusActive_) {
        followObjectTimer -= Engine::Time::deltaTime();
        if (transformToFollow && thirdPersonCamera) {
            thirdPersonCamera->transform()->LookAt(transformToFollow->transform()->position());
        }
    } else if (followObjectTimer < 0.0f) {
        transformToFollow.Reset();
        followObjectTimer = 0.0f;
    }
}

void PinataCameraControl::StartCameraSwitch() {
    Engine::Camera* first = firstPersonCamera.Get();
    if (!first) return;
    glm::vec3 d(0.0f);
    // The end point is the eye plus (4, 0, 0) plus three times d: (7, 0, 3) away on Z, (7, 0, 4.5)
    // on Y, and on X (4, 0, -3) if the eye's z is above 0, else (4, 0, 3).
    switch (ManagerAxis()) {
        case AxisType::Z: d = {1.0f, 0.0f, 1.0f}; break;
        case AxisType::Y: d = {1.0f, 0.0f, 1.5f}; break;
        case AxisType::X: d = first->transform()->position().z > 0.0f ? glm::vec3(0, 0, -1) : glm::vec3(0, 0, 1); break;
        default: break;
    }
    const glm::vec3 eye = first->transform()->position();
    StartCameraSwitch(eye + glm::vec3(4.0f, 0.0f, 0.0f) + 3.0f * d, eye);
}

void PinataCameraControl::StartCameraSwitch(const glm::vec3& end, const glm::vec3& look) {
    if (switchActive_ || focusActive_) return;
    endPosition = end;
    lookAt = look;
    switchActive_ = true;
}

void PinataCameraControl::StartCameraFocus(const glm::vec3& look) {
    if (switchActive_ || focusActive_) return;
    lookAt = look;
    focusActive_ = true;
}

void PinataCameraControl::FollowObject(Engine::GameObject* object, float seconds) {
    transformToFollow = object;
    followObjectTimer = seconds;
}

void PinataCameraControl::AdvanceSwitch() {
    Engine::Camera* first = firstPersonCamera.Get();
    Engine::Camera* third = thirdPersonCamera.Get();
    if (!first || !third) {
        switchActive_ = false;
        return;
    }
    Engine::Transform* t3 = third->transform();
    // Zero progress marks the first frame, when the direction and the eye's pose are taken. If the
    // side camera is active, the glide goes back, starting from endPosition.
    if (switchProgress_ == 0.0f) {
        reverse = activeCamera == 1;
        SetOn(third, true);
        startPostion = first->transform()->position();
        startRotation = startPostion + first->transform()->forward();
        t3->SetPosition(reverse ? endPosition : startPostion);
        t3->LookAt(reverse ? lookAt : startRotation);
    }
    const float last = cameraSwitchCurve.LastKeyTime();
    switchProgress_ = std::min(switchProgress_ + Engine::Time::deltaTime(), last);
    // The way back reads the curve from its end: with the default 1.2 s curve, 0.3 s into the
    // return it is evaluated at 0.9 s.
    const float b = cameraSwitchCurve.Evaluate(reverse ? last - switchProgress_ : switchProgress_);
    t3->SetPosition(Lerp(startPostion, endPosition, b));
    t3->LookAt(Lerp(startRotation, lookAt, b));
    if (switchProgress_ >= last) {
        switchProgress_ = 0.0f;
        switchActive_ = false;
        activeCamera = 1;
        if (reverse) {
            SetOn(first, true);
            SetOn(third, false);
            activeCamera = 0;
        }
    }
}

Engine::Camera* PinataCameraControl::FocusCamera() const {
    return activeCamera != 0 ? thirdPersonCamera.Get() : firstPersonCamera.Get();
}

void PinataCameraControl::AdvanceFocus() {
    Engine::Camera* camera = FocusCamera();
    if (!camera) {
        focusActive_ = false;
        return;
    }
    // An outward switch leaves reverse false, so the focus after it turns towards lookAt; the flip
    // at the end makes a second focus run the curve backwards.
    if (focusProgress_ == 0.0f) {
        if (!reverse) startRotation = startPostion + camera->transform()->forward();
        if (reverse) camera->transform()->LookAt(lookAt);
    }
    const float last = cameraFocusCurve.LastKeyTime();
    focusProgress_ = std::min(focusProgress_ + Engine::Time::deltaTime(), last);
    const float b = cameraFocusCurve.Evaluate(reverse ? last - focusProgress_ : focusProgress_);
    camera->transform()->LookAt(Lerp(startRotation, lookAt, b));
    if (focusProgress_ >= last) {
        focusProgress_ = 0.0f;
        focusActive_ = false;
        reverse = !reverse;
    }
}

// Progress is cleared along with the flags: a leftover value above zero would make the next
// animation skip its first-frame setup and reuse old points.
void PinataCameraControl::CancelCameraSwitch() {
    switchActive_ = false;
    focusActive_ = false;
    switchProgress_ = 0.0f;
    focusProgress_ = 0.0f;
    activeCamera = 0;
    reverse = false;
    // The follow target is dropped too: a pinata or bat followed across rounds would be stale.
    transformToFollow.Reset();
    followObjectTimer = 0.0f;
    Engine::Camera* first = firstPersonCamera.Get();
    SetOn(first, true);
    if (Engine::Camera* third = thirdPersonCamera.Get()) {
        if (first) third->transform()->SetPosition(first->transform()->position());
        SetOn(third, false);
    }
}

float PinataCameraControl::RotateOnX(float amount, float lower, float upper) {
    Engine::Camera* first = firstPersonCamera.Get();
    if (!first) return 0.0f;
    Engine::Transform* t = first->transform();
    if (amount != 0.0f) {
        // About the world's right axis, around the camera's own position.
        const glm::quat turn = glm::angleAxis(glm::radians(amount), glm::vec3(1.0f, 0.0f, 0.0f));
        // The bounds apply to a quaternion component, which for a pure pitch is the sine of half
        // the angle: 30 degrees gives about 0.26. The test comes before the turn, so with an upper
        // bound of 0.25 a step of 10 degrees from 0.24 ends at about 0.32.
        if (amount >= 0.0f && t->rotation().x < upper) t->SetRotation(turn * t->rotation());
        if (amount <= 0.0f && t->rotation().x > lower) t->SetRotation(turn * t->rotation());
    }
    return t->rotation().x;
}

}  // namespace Spatium
