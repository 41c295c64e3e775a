#include "core/startup/LoadingScreenAnimator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Spatium {

void LoadingScreenAnimator::Awake() {
    if (!element_) element_ = transform();
    Engine::Random& random = random_ ? *random_ : Engine::Random::Shared();
    const bool clockwise = random.value() < 0.5f;
    randomOffset = clockwise ? random.Range(-kMaximumSpeed, -kMinimumSpeed) : random.Range(kMinimumSpeed, kMaximumSpeed);
    startPosition_ = element_->localPosition();
    startRotation_ = element_->localRotation();
}

void LoadingScreenAnimator::Update() {
    delay -= Engine::Time::unscaledDeltaTime();
    if (delay > 0.0f) return;
    delay = kStepSeconds;
    // The quaternion's z part adds a slight drift that grows and shrinks with the angle.
    element_->Rotate(glm::vec3(0.0f, 0.0f, element_->rotation().z + randomOffset));
}

void LoadingScreenAnimator::OnDestroy() {
    // The element may belong to another object that outlives the loading screen.
    element_->SetLocalPosition(startPosition_);
    element_->SetLocalRotation(startRotation_);
}

}  // namespace Spatium
