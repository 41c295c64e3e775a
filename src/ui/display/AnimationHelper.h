#pragma once
// Moves an object's world position and scales its local scale along curves over game time, or
// plays a named state of its animation controller. A curve maps the elapsed (multiplied) time to
// the share of the way from start to end; past 0.99 the end is set exactly.
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Curve.h"

namespace Spatium {

class AnimationHelper : public Engine::Component {
public:
    Engine::Curve positionCurve = Engine::Curve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    glm::vec3 positionStart{0.0f};
    glm::vec3 positionEnd{0.0f};
    float positionSpeedMultiplier = 1.0f;
    float positionTimeUsed = 0.0f;
    bool moveNow = false;

    Engine::Curve scaleCurve = Engine::Curve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    glm::vec3 scaleStart{1.0f};
    glm::vec3 scaleEnd{1.0f};
    float scaleSpeedMultiplier = 1.0f;
    float scaleTimeUsed = 0.0f;
    bool scaleNow = false;

    void StartMoving();
    void StartScaling();
    void CancelCurrentAnimation();
    // Plays the named state of the Animator on this object (none: nothing happens).
    void TriggerAnimation(const std::string& animationState);

    const glm::vec3& ScaleStart() const { return scaleStart; }
    void SetScaleStart(const glm::vec3& v) { scaleStart = v; }
    const glm::vec3& ScaleEnd() const { return scaleEnd; }
    void SetScaleEnd(const glm::vec3& v) { scaleEnd = v; }
    float ScaleSpeedMultiplier() const { return scaleSpeedMultiplier; }
    void SetScaleSpeedMultiplier(float v) { scaleSpeedMultiplier = v; }
    const glm::vec3& PositionEnd() const { return positionEnd; }
    void SetPositionEnd(const glm::vec3& v) { positionEnd = v; }

    void Update() override;
    // One step of dt seconds of game time.
    void Step(float dt);
};

}  // namespace Spatium
