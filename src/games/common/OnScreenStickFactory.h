#pragma once
// The games' on-screen sticks and sliders on touch screens: a ring with a knob that a finger drags.
#include <string>

#include <glm/glm.hpp>

namespace Engine {
class OnScreenJoystick;
class Transform;
}  // namespace Engine

namespace Spatium {

// A stick (square size: round ring) or slider under parent, placed at anchor + offset.
Engine::OnScreenJoystick* MakeOnScreenStick(Engine::Transform* parent, const std::string& name, glm::vec2 anchor,
                                            glm::vec2 offset, glm::vec2 size);

}  // namespace Spatium
