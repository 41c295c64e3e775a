#pragma once
// The bat: swung on X and Z (an arc from the shoulder through the pinata's place), thrown on Y
// (spinning up to the pinata, then back in the hand).
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Curve.h"
#include "engine/core/Handle.h"

namespace Engine {
class Animator;
class GameObject;
}  // namespace Engine

namespace Spatium {

class BatController : public Engine::Component {
public:
    // Its states and their lengths: "idle", "swing", "moveBack".
    static constexpr float kSwingSeconds = 0.45f;
    static constexpr float kMoveBackSeconds = 0.5f;

    // Ends at 1, so a thrown bat arrives.
    Engine::Curve throwAnimation = Engine::Curve::EaseInOut(0.0f, 0.0f, 0.8f, 1.0f);
    Engine::Handle<Engine::GameObject> bat;
    Engine::Handle<Engine::Animator> batAnimator;

    void UseBat(const glm::vec3& aimPoint);
    void ThrowBat(const glm::vec3& target);
    void ResetBatAnimator();
    bool Flying() const { return batFlying; }

    // The bat's animator with its three states; call once on the bat's object.
    static Engine::Animator* AddSwingAnimator(Engine::GameObject* object);

    void Update() override;
    void FixedUpdate() override;

private:
    bool batFlying = false;
    float animationProgress = 0.0f;
    glm::vec3 startPosition{0.0f};
    glm::vec3 childStartPosition{0.0f};
    glm::vec3 targetPosition{0.0f};
};

}  // namespace Spatium
