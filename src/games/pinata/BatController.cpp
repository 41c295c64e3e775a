/*
 * Moves the bat in one of two ways, chosen by the game's axis when UseBat is called. On X and Z it
 * triggers the animator, and Update turns the animator's state and time into the angle of the
 * bat's first child. On Y it throws the whole object, and FixedUpdate carries it to the target and
 * then puts it back. The batFlying flag keeps the two apart, so they never turn the child at the
 * same time.
 */
#include "games/pinata/BatController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "games/pinata/PinataGameManager.h"

namespace Spatium {

namespace {
Engine::Transform* FirstChild(Engine::GameObject* object) {
    return object && object->transform()->childCount() > 0 ? object->transform()->GetChild(0) : nullptr;
}
AxisType ManagerAxis() {
    PinataGameManager* manager = PinataGameManager::Instance();
    return manager ? manager->GetAxisType() : AxisType::X;
}
// The swing's arc about the bat's pivot, degrees: resting out to the right behind the shoulder,
// swung through the front (0) over to the left.
constexpr float kRaised = 115.0f;
constexpr float kThrough = -75.0f;
}  // namespace

Engine::Animator* BatController::AddSwingAnimator(Engine::GameObject* object) {
    auto* animator = object->AddComponent<Engine::Animator>();
    animator->AddState("idle", 1.0f, true);
    animator->AddState("swing", kSwingSeconds);
    animator->AddState("moveBack", kMoveBackSeconds);
    animator->AddTriggerTransition("idle", "swing", "swingBat");
    // This condition and the next are constantly true, so the bat comes back to idle without
    // another trigger.
    animator->AddTransition({"swing", "moveBack", [](Engine::Animator&) { return true; }, true, ""});
    animator->AddTransition({"moveBack", "idle", [](Engine::Animator&) { return true; }, true, ""});
    animator->Play("idle");
    return animator;
}

void BatController::UseBat(const glm::vec3& aim) {
    Engine::GameObject* object = bat.Get();
    if (!object) return;
    startPosition = object->transform()->position();
    // Recorded here and not in ThrowBat; FixedUpdate puts the child back at this place when the
    // throw ends.
    if (Engine::Transform* child = FirstChild(object)) childStartPosition = child->localPosition();
    if (ManagerAxis() == AxisType::Y) {
        ThrowBat(aim);
    } else if (batAnimator) {
        batAnimator->SetTrigger("swingBat");
    }
}

void BatController::ThrowBat(const glm::vec3& target) {
    Engine::GameObject* object = bat.Get();
    if (!object) return;
    startPosition = object->transform()->position();
    object->transform()->SetEulerAngles({0.0f, 0.0f, -90.0f});
    targetPosition = target;
    animationProgress = 0.0f;
    batFlying = true;
}

void BatController::ResetBatAnimator() {
    if (!batAnimator) return;
    // A trigger still waiting would start a new swing after the reset. Playing "moveBack" at its
    // end gives -75 + 190 * 1 = 115 degrees, the raised pose.
    batAnimator->ResetTrigger("swingBat");
    batAnimator->Play("moveBack", 1.0f);
}

void BatController::Update() {
    Engine::Animator* animator = batAnimator.Get();
    Engine::Transform* child = FirstChild(bat.Get());
    // During a throw the child is spun by FixedUpdate, and the arc written below would overwrite
    // that spin.
    if (!animator || !child || batFlying) return;
    // The arc follows the animator's state: up and through on "swing", slowly back on "moveBack".
    const float t = std::clamp(animator->normalizedTime(), 0.0f, 1.0f);
    float angle = kRaised;
    if (animator->IsInState("swing")) {
        // Smoothstep: slow at both ends, fastest in the middle. At t = 0.25 eased is 0.156, so the
        // angle is about 85 degrees; at t = 0.5 it is 20.
        const float eased = t * t * (3.0f - 2.0f * t);
        angle = kRaised + (kThrough - kRaised) * eased;
    } else if (animator->IsInState("moveBack")) {
        angle = kThrough + (kRaised - kThrough) * t;
    }
    child->SetLocalEulerAngles({0.0f, angle, 0.0f});
}

void BatController::FixedUpdate() {
    if (!batFlying) return;
    Engine::GameObject* object = bat.Get();
    if (!object) {
        batFlying = false;
        return;
    }
    animationProgress += Engine::Time::fixedDeltaTime();
    // The spin is 25 degrees per physics step, not per second, so its speed depends on the length
    // of that step.
    if (Engine::Transform* child = FirstChild(object)) child->Rotate({0.0f, 0.0f, -25.0f});
    const float along = throwAnimation.Evaluate(animationProgress);
    object->transform()->SetPosition(startPosition + (targetPosition - startPosition) * along);
    // Reaching the end of the curve also ends the flight, so it stops even if the curve never
    // brings the bat within 0.01 of the target.
    if (glm::length(object->transform()->position() - targetPosition) <= 0.01f ||
        animationProgress >= throwAnimation.LastKeyTime()) {
        batFlying = false;
        if (Engine::Transform* child = FirstChild(object)) {
            child->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
            child->SetLocalPosition(childStartPosition);
        }
        object->transform()->SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        object->transform()->SetPosition(startPosition);
        animationProgress = 0.0f;
    }
}

}  // namespace Spatium
