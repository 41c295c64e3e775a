#pragma once
// The two cameras: ZoomCamera2D in the planes (the light zooms out to show the course) and
// CustomizableCamera in 3D (an orbit camera behind the submarine that the player turns while the
// light is on, and that turns by itself towards the target or back).
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Curve.h"
#include "engine/core/Handle.h"

namespace Engine {
class Camera;
class GameObject;
class Transform;
}  // namespace Engine

namespace Spatium {

class AndroidUIControlSubmarine;

// A view turn's starting yaw: moved by 360 degrees towards the target when more than half a turn
// away, so the turn goes the short way (170 to -170 passes 180, not 0).
float ShortWayStart(float current, float target);
// Yaw and pitch (up positive), in degrees within (-180, 180], of a direction; none for a zero one.
glm::vec2 YawPitchOf(const glm::vec3& direction);

class ZoomCamera2D : public Engine::Component {
public:
    static constexpr float kZoomSeconds = 0.5f;

    Engine::Handle<Engine::GameObject> theCamera;
    Engine::Curve turnCameraCurve = Engine::Curve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    float zoomCameraSpeed = 1.0f;

    // Ignored while a zoom runs.
    void ZoomCamera(float destination);
    bool IsDoingAnimation() const { return running_; }
    void Update() override;

private:
    bool running_ = false;
    float start_ = 0.0f;
    float destination_ = 0.0f;
    float elapsed_ = 0.0f;
};

class CustomizableCamera : public Engine::Component {
public:
    static constexpr float kTurnSeconds = 0.5f;
    // The distance search never brings the camera closer to the submarine than this.
    static constexpr float kMinDistance = 1.0f;

    Engine::Handle<Engine::GameObject> player;
    glm::vec3 pivotOffset{0.0f, 1.2f, 0.0f};
    glm::vec3 camOffset{0.0f, 0.4f, -6.0f};
    float smooth = 10.0f;
    float horizontalAimingSpeed = 360.0f;
    float verticalAimingSpeed = 360.0f;
    float maxVerticalAngle = 30.0f;
    float minVerticalAngle = -60.0f;
    Engine::Curve turnCameraCurve = Engine::Curve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    float turnCameraSpeed = 1.0f;
    // The half height of the submarine's volume, where the sight lines aim.
    float playerHalfHeight = 0.4f;

    void LookAt(const glm::vec3& position);
    void ResetLook();
    bool IsDoingAnimation() const { return turning_; }
    float AngleH() const { return angleH_; }
    float AngleV() const { return angleV_; }
    // The view's turn from the stick, one frame's worth (light on, no turn running).
    void TurnByStick(glm::vec2 stick, float dt);

    void Awake() override;
    void LateUpdate() override;

private:
    void StartTurn(float yaw, float pitch);
    bool SeesBothWays(const glm::vec3& candidate, float distance) const;

    float angleH_ = 0.0f;
    float angleV_ = 0.0f;
    float relCameraPosMag_ = 0.0f;
    glm::vec3 smoothPivotOffset_{0.0f};
    glm::vec3 smoothCamOffset_{0.0f};
    glm::vec3 targetPivotOffset_{0.0f};
    glm::vec3 targetCamOffset_{0.0f};
    float targetMaxVerticalAngle_ = 30.0f;
    bool turning_ = false;
    float turnElapsed_ = 0.0f;
    glm::vec2 turnFrom_{0.0f};
    glm::vec2 turnTo_{0.0f};
};

}  // namespace Spatium
