#pragma once
// The games' on-screen stick: a ring with a knob, anchored on a touch-control canvas.
#include <string>

#include <glm/glm.hpp>

namespace Engine {
class OnScreenJoystick;
class Transform;
}  // namespace Engine

namespace Spatium {

// anchor and offset as RectTransform::Place takes them; a square size makes a round ring.
Engine::OnScreenJoystick* CreateOnScreenStick(Engine::Transform* parent, const std::string& name, glm::vec2 anchor,
                                              glm::vec2 offset, glm::vec2 size);

}  // namespace Spatium
