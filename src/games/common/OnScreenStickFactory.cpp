/*
 * Builds the ring object with its image and joystick, then a knob as its child, and hands the
 * knob's rectangle to the joystick.
 */
#include "games/common/OnScreenStickFactory.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/OnScreenJoystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"

namespace Spatium {

Engine::OnScreenJoystick* MakeOnScreenStick(Engine::Transform* parent, const std::string& name, glm::vec2 anchor,
                                       glm::vec2 offset, glm::vec2 size) {
    using namespace Engine;
    GameObject* stick = Ui::CreateObject(parent, name);
    RectOf(stick)->Place(anchor, offset, size);
    Image* ring = stick->AddComponent<Image>();
    ring->color = glm::vec4(0.2f, 0.42f, 0.75f, 0.35f);
    // The sides are compared exactly: 200 x 200 gives a circle, 200 x 80 does not and relies on
    // cornerRadius for its shape.
    ring->circle = size.x == size.y;
    ring->cornerRadius = 40.0f;
    auto* joystick = stick->AddComponent<OnScreenJoystick>();
    Image* knob = Ui::CreatePanel(stick->transform(), "Knob", Ui::DefaultStyle().button);
    knob->circle = true;
    // The knob takes no touches itself, so it does not block the ring under it, which carries the
    // joystick.
    knob->raycastTarget = false;
    RectOf(knob->gameObject())->Place({0.5f, 0.5f}, {0.0f, 0.0f}, {90.0f, 90.0f});
    joystick->knob = RectOf(knob->gameObject());
    return joystick;
}

}  // namespace Spatium
