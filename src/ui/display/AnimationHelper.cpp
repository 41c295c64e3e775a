/*
 * Drives two independent animations, one for position and one for scale, from the same Step. A
 * Start method takes the object's present value as the start and rewinds the clock; the end value
 * must be set by the caller. Update passes game time to Step, which clears each flag once its end
 * is reached.
 */
#include "ui/display/AnimationHelper.h"

#include "engine/core/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace Spatium {
namespace {

// The flags clear only on exact equality with the end, which blending alone might miss through
// rounding.
constexpr float kSnapShare = 0.99f;

}  // namespace

void AnimationHelper::StartMoving() {
    positionStart = transform()->position();
    positionTimeUsed = 0.0f;
    moveNow = true;
}

void AnimationHelper::StartScaling() {
    scaleStart = transform()->localScale();
    scaleTimeUsed = 0.0f;
    scaleNow = true;
}

void AnimationHelper::CancelCurrentAnimation() {
    moveNow = false;
    scaleNow = false;
}

void AnimationHelper::TriggerAnimation(const std::string& animationState) {
    if (Engine::Animator* animator = gameObject()->GetComponent<Engine::Animator>()) animator->Play(animationState);
}

void AnimationHelper::Update() { Step(Engine::Time::deltaTime()); }

void AnimationHelper::Step(float dt) {
    Engine::Transform* t = transform();
    if (scaleNow && t->localScale() != scaleEnd) {
        scaleTimeUsed += dt * scaleSpeedMultiplier;
        // With the default curve and multiplier 2, 0.25 seconds give a share of 0.5, halfway.
        const float share = scaleCurve.Evaluate(scaleTimeUsed);
        t->SetLocalScale(share > kSnapShare ? scaleEnd : glm::mix(scaleStart, scaleEnd, share));
    }
    if (t->localScale() == scaleEnd) scaleNow = false;

    if (moveNow && t->position() != positionEnd) {
        positionTimeUsed += dt * positionSpeedMultiplier;
        const float share = positionCurve.Evaluate(positionTimeUsed);
        t->SetPosition(share > kSnapShare ? positionEnd : glm::mix(positionStart, positionEnd, share));
    }
    if (t->position() == positionEnd) moveNow = false;
}

}  // namespace Spatium

