/*
 * Moves the icon by simple physics on each frame and destroys its object once Height falls below
 * the limit.
 */
#include "ui/display/FallingLifeIcon.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Spatium {

void FallingLifeIcon::Awake() {
    // The default 100 becomes -100, towards the left, and the default turn of -70 becomes 70.
    speedHorizontal = -speedHorizontal;
    rotationSpeed = -rotationSpeed;
}

void FallingLifeIcon::Update() { Step(Engine::Time::unscaledDeltaTime()); }

float FallingLifeIcon::Height() const {
    const Engine::RectTransform* rect = Engine::RectOf(gameObject());
    const Engine::Canvas* canvas = rect->rootCanvas();
    const float screenHeight = canvas ? canvas->canvasSize().y : 0.0f;
    // The rectangle's y counts down from the top, so the difference is the height above the
    // bottom.
    return screenHeight - rect->rect().center().y;
}

bool FallingLifeIcon::Step(float dt) {
    Engine::RectTransform* rect = Engine::RectOf(gameObject());
    // Speed changes before position: at 0.1 seconds 350 becomes 250, a rise of 25 units.
    speedVertical += gravity * dt;
    // Interface coordinates point down; the speeds point up.
    rect->anchoredPosition += glm::vec2(speedHorizontal * dt, -speedVertical * dt);
    glm::vec3 angles = transform()->localEulerAngles();
    angles.z += rotationSpeed * dt;
    transform()->SetLocalEulerAngles(angles);
    if (Height() < static_cast<float>(fallDespawnHeight)) {
        Engine::GameObject::Destroy(gameObject());
        return true;
    }
    return false;
}

}  // namespace Spatium
