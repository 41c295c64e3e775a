#pragma once
// The spinning loading symbol. When created it picks a direction and a turning speed at random;
// about 60 times a second of real time it turns its element about the screen's depth axis. When
// it goes, the element is put back where it started.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"

namespace Engine {
class Random;
class Transform;
}  // namespace Engine

namespace Spatium {

class LoadingScreenAnimator : public Engine::Component {
public:
    static constexpr float kStepSeconds = 0.016666668f;
    static constexpr float kMinimumSpeed = 2.5f;
    static constexpr float kMaximumSpeed = 11.5f;

    // `element` defaults to the animator's own transform, `random` to the shared source.
    explicit LoadingScreenAnimator(Engine::Transform* element = nullptr, Engine::Random* random = nullptr)
        : element_(element), random_(random) {}

    float delay = kStepSeconds;
    float randomOffset = 0.0f;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    Engine::Transform* element() const { return element_; }

private:
    Engine::Transform* element_;
    Engine::Random* random_;
    glm::vec3 startPosition_{0.0f};
    glm::quat startRotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace Spatium
