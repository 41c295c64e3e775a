#pragma once
// The two cameras of the game: the player's own (first-person, blindfolded while choosing) and the
// side view of the replay, which glides out from the player's eyes, looks at the pinata, follows
// a thrown bat, and glides back.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Curve.h"
#include "engine/core/Handle.h"

namespace Engine {
class Camera;
class GameObject;
}  // namespace Engine

namespace Spatium {

class PinataCameraControl : public Engine::Component {
public:
    Engine::Handle<Engine::Camera> firstPersonCamera;
    Engine::Handle<Engine::Camera> thirdPersonCamera;
    Engine::Curve cameraFocusCurve = Engine::Curve::EaseInOut(0.0f, 0.0f, 0.6f, 1.0f);
    // Longer than 0.9 s: the game moves on once a switch back passed 0.9 of its progress.
    Engine::Curve cameraSwitchCurve = Engine::Curve::EaseInOut(0.0f, 0.0f, 1.2f, 1.0f);

    void StartCameraSwitch();
    void StartCameraSwitch(const glm::vec3& endPosition, const glm::vec3& lookAt);
    void StartCameraFocus(const glm::vec3& lookAt);
    void FollowObject(Engine::GameObject* object, float seconds);
    void CancelCameraSwitch();
    // Pitches the first-person camera by amount degrees while its rotation's x component stays
    // within the bounds; returns that component.
    float RotateOnX(float amount, float lower, float upper);

    float SwitchAnimationProgress() const { return switchProgress_; }
    bool CameraSwitchActive() const { return switchActive_; }
    bool CameraFocusActive() const { return focusActive_; }
    float FocusAnimationProgress() const { return focusProgress_; }
    int ActiveCamera() const { return activeCamera; }
    Engine::GameObject* FollowTarget() const { return transformToFollow.Get(); }

    void Start() override;
    void Update() override;

private:
    void AdvanceSwitch();
    void AdvanceFocus();
    Engine::Camera* FocusCamera() const;

    int activeCamera = -1;
    glm::vec3 endPosition{0.0f};
    glm::vec3 lookAt{0.0f};
    glm::vec3 startPostion{0.0f};
    glm::vec3 startRotation{0.0f};  // a point to look at
    float followObjectTimer = 0.0f;
    Engine::Handle<Engine::GameObject> transformToFollow;
    bool reverse = false;
    bool switchActive_ = false;
    bool focusActive_ = false;
    float switchProgress_ = 0.0f;
    float focusProgress_ = 0.0f;
};

}  // namespace Spatium
