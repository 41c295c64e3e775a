/*
 * Answers the dart game's questions about pointer, buttons and axes from the input manager's
 * current state, keeping none of its own. The pointer's screen position is the base for its world
 * point, which the main camera projects at the board's depth. Hits on the interface are tested
 * with the input layer's own coordinates, before y is flipped.
 */
#include "games/dart/EngineDartInput.h"

#include "engine/input/InputManager.h"
#include "engine/input/KeyCode.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"

namespace Spatium {

using Engine::InputManager;

bool EngineDartInput::SubmitDown() { return InputManager::Instance().GetButtonDown("Submit"); }

namespace {
// A press on a button, stick or panel of the interface is the interface's, not the game's.
bool OverInterface(glm::vec2 point) { return !Engine::EventSystem::ObjectsUnder(point).empty(); }
}  // namespace

bool EngineDartInput::PrimaryPointerDown() {
    auto& input = InputManager::Instance();
    if (input.inputBlocked()) return false;
    if (input.GetKeyDown(Engine::Keys::Mouse0) && !OverInterface(input.mousePosition())) return true;
    for (const auto& touch : input.touches()) {
        // Only the frame in which a finger lands counts, so holding it down does not throw again.
        if (touch.phase == Engine::TouchPhase::Began && !OverInterface(touch.position)) return true;
    }
    return false;
}

glm::vec3 EngineDartInput::PointerScreenPosition() {
    auto& input = InputManager::Instance();
    glm::vec2 p = input.mousePosition();
    // A touch overrides the mouse, and with several fingers the last one in the list wins.
    for (const auto& touch : input.touches()) p = touch.position;
    // The input layer counts y down from the top; screen points count it up from the bottom.
    return {p.x, ScreenSize().y - p.y, 0.0f};
}

bool EngineDartInput::PointerMoved() {
    auto& input = InputManager::Instance();
    if (input.inputBlocked()) return false;
    // A click counts even when the mouse stands still, so it can take aiming back from the keys.
    if (input.mouseDelta() != glm::vec2(0.0f) || input.GetKeyDown(Engine::Keys::Mouse0)) return true;
    return !input.touches().empty();
}

glm::vec2 EngineDartInput::ScreenSize() { return glm::vec2(Engine::Camera::ScreenSize()); }

glm::vec3 EngineDartInput::PointerWorldPoint() {
    Engine::Camera* camera = Engine::Camera::main();
    // Without a main camera the pointer reads as the world origin.
    if (!camera) return glm::vec3(0.0f);
    glm::vec3 screen = PointerScreenPosition();
    // The camera takes z as the distance in front of it; left at 0, the point would not lie on the
    // board plane.
    screen.z = kBoardDistance;
    return camera->ScreenToWorldPoint(screen);
}

glm::vec3 EngineDartInput::MovementAxes() {
    auto& input = InputManager::Instance();
    return {input.GetAxisRaw("Horizontal"), input.GetAxisRaw("Vertical"), input.GetAxisRaw("Depth")};
}

}  // namespace Spatium
