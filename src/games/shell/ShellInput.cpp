/*
 * Answers the shell game's input questions from the engine's shared InputManager, reading it
 * afresh on every call and keeping no state of its own. The pointer presses and the movement axes
 * report nothing while input is blocked; the submit button and the pointer position are passed on
 * without that check here.
 */
#include "games/shell/ShellInput.h"

#include "engine/input/InputManager.h"
#include "engine/input/KeyCode.h"
#include "engine/render/Camera.h"

namespace Spatium {

using Engine::InputManager;

bool EngineShellInput::SubmitDown() { return InputManager::Instance().GetButtonDown("Submit"); }

bool EngineShellInput::PrimaryPointerDown() {
    auto& input = InputManager::Instance();
    if (input.inputBlocked()) return false;
    if (input.GetKeyDown(Engine::Keys::Mouse0)) return true;
    for (const auto& touch : input.touches()) {
        if (touch.phase == Engine::TouchPhase::Began) return true;
    }
    return false;
}

bool EngineShellInput::PrimaryPointerUp() {
    auto& input = InputManager::Instance();
    if (input.inputBlocked()) return false;
    if (input.GetKeyUp(Engine::Keys::Mouse0)) return true;
    for (const auto& touch : input.touches()) {
        if (touch.phase == Engine::TouchPhase::Ended) return true;
    }
    return false;
}

glm::vec3 EngineShellInput::MovementPresses() {
    auto& input = InputManager::Instance();
    if (input.inputBlocked()) return glm::vec3(0.0f);
    return {input.GetAxisDown("Horizontal"), input.GetAxisDown("Vertical"), input.GetAxisDown("Depth")};
}

std::optional<glm::vec2> EngineShellInput::PointerScreenPosition() {
    auto& input = InputManager::Instance();
    glm::vec2 p = input.mousePosition();
    // The mouse is the fallback: with fingers on the screen the last touch in the list wins,
    // wherever the mouse stands.
    for (const auto& touch : input.touches()) p = touch.position;
    // The input layer counts y down from the top; screen points count it up from the bottom.
    return glm::vec2(p.x, static_cast<float>(Engine::Camera::ScreenSize().y) - p.y);
}

}  // namespace Spatium
