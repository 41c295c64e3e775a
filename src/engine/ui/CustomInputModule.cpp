/*
 * Turns input state into events for the selected widget and decides each frame whether there
 * should be a selection. UpdateModule records the pointer position that ShouldActivateModule
 * compares, and ends a drag when a desktop window loses focus. Process offers the selected object
 * its update event, then a move, then submit or cancel, stopping once one is used, and goes on to
 * touches or the mouse. LateUpdate sets sendNavigationEvents, which the next Process reads, and
 * clears or restores the selection to match.
 */
#include "engine/ui/CustomInputModule.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/InputManager.h"
#include "engine/platform/AppServices.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace Engine {
namespace {

constexpr float kMoveDeadZone = 0.6f;

bool ApproximatelyZero(float v) { return std::fabs(v) < 1e-3f; }

// The larger axis wins and a tie goes to the vertical one: (0.7, 0.7) is Up, while (0.5, 0.5)
// stays inside the 0.6 dead zone and is None.
MoveDirection DirectionOf(glm::vec2 v, float deadZone) {
    if (std::fabs(v.x) < deadZone && std::fabs(v.y) < deadZone) return MoveDirection::None;
    if (std::fabs(v.x) > std::fabs(v.y)) return v.x > 0.0f ? MoveDirection::Right : MoveDirection::Left;
    return v.y > 0.0f ? MoveDirection::Up : MoveDirection::Down;  // the axes read positive upwards
}

}  // namespace

bool CustomInputModule::UseKeyboardControllerNavigation() {
    if (useKeyboardControllerNavigation) return useKeyboardControllerNavigation();
    return InputManager::Instance().lastInputFromKeyboardOrController();
}

bool CustomInputModule::IsDesktop() {
    const int platform = AppServices::PlatformCode();
    return platform == 13 || platform == 2 || platform == 1;
}

bool CustomInputModule::IsModuleSupported() const {
    const InputManager& input = InputManager::Instance();
    return forceModuleActive || input.mousePresent() || input.touchSupported();
}

bool CustomInputModule::ShouldActivateModule() const {
    if (!isActiveAndEnabled()) return false;
    const InputManager& input = InputManager::Instance();
    bool should = forceModuleActive;
    should = should || input.GetButtonDown(submitButton) || input.GetButtonDown(cancelButton);
    should = should || !ApproximatelyZero(input.GetAxisRaw(horizontalAxis)) || !ApproximatelyZero(input.GetAxisRaw(verticalAxis));
    should = should || input.GetAxisDown(horizontalAxis) != 0.0f || input.GetAxisDown(verticalAxis) != 0.0f;
    // Both positions are stored by UpdateModule, so a movement shows here only after that has run.
    const glm::vec2 moved = mousePosition_ - lastMousePosition_;
    should = should || glm::dot(moved, moved) > 0.0f;
    should = should || input.GetKeyDown(Keys::Mouse0);
    should = should || !input.touches().empty();
    // Typing, and editing keys a selected field keeps to itself, are input too.
    should = should || !input.textInput().empty() || input.KeyDownThisFrame().has_value();
    return should;
}

void CustomInputModule::ActivateModule() {
    const InputManager& input = InputManager::Instance();
    // Both positions start equal, so the distance covered while the module was inactive doesn't
    // count as movement.
    mousePosition_ = lastMousePosition_ = input.mousePosition();
    if (EventSystem* es = EventSystem::current()) {
        GameObject* toSelect = es->currentSelectedGameObject();
        if (!toSelect) toSelect = es->firstSelectedGameObject.Get();
        es->SetSelectedGameObject(toSelect);
    }
}

void CustomInputModule::DeactivateModule() { ClearPointers(); }

void CustomInputModule::UpdateModule() {
    const InputManager& input = InputManager::Instance();
    if (IsDesktop() && !input.windowFocused()) {
        // Losing focus mid-drag ends the drag; the stored press is forgotten.
        if (inputPointerEvent_ && inputPointerEvent_->pointerDrag && inputPointerEvent_->dragging) {
            if (GameObject* drag = inputPointerEvent_->pointerDrag.Get()) {
                // Sent before the flags are cleared, so the handler still sees the drag it is
                // ending.
                ExecuteEvents::Execute<IEndDragHandler>(drag, *inputPointerEvent_, &IEndDragHandler::OnEndDrag);
            }
            inputPointerEvent_->dragging = false;
            inputPointerEvent_->pointerDrag = nullptr;
        }
        inputPointerEvent_ = nullptr;
        return;
    }
    lastMousePosition_ = mousePosition_;
    mousePosition_ = input.mousePosition();
}

void CustomInputModule::Process() {
    const InputManager& input = InputManager::Instance();
    if (IsDesktop() && !input.windowFocused()) return;
    EventSystem* es = EventSystem::current();
    // Goes first so that the selected widget can keep the keys to itself: once it marks the event
    // used, no move or submit follows.
    bool used = SendUpdateEventToSelectedObject();
    if (es && es->sendNavigationEvents) {
        if (!used) used = SendMoveEventToSelectedObject();
        if (!used) SendSubmitEventToSelectedObject();
    }
    // The mouse is read only when ProcessTouches returns false, so a frame handled as touch isn't
    // handled again as mouse.
    if (!ProcessTouches() && input.mousePresent()) ProcessMouse();
}

glm::vec2 CustomInputModule::RawMoveVector() const {
    const InputManager& input = InputManager::Instance();
    glm::vec2 move(input.GetAxisRaw(horizontalAxis), input.GetAxisRaw(verticalAxis));
    // A press this frame moves a full step, even when the key is already up again (pressed and
    // released between two frames), which the held value alone would miss.
    const glm::vec2 pressed(input.GetAxisDown(horizontalAxis), input.GetAxisDown(verticalAxis));
    if (pressed.x != 0.0f) move.x = pressed.x;
    if (pressed.y != 0.0f) move.y = pressed.y;
    return move;
}

bool CustomInputModule::SendUpdateEventToSelectedObject() {
    EventSystem* es = EventSystem::current();
    GameObject* selected = es ? es->currentSelectedGameObject() : nullptr;
    if (!selected) return false;
    BaseEventData data;
    ExecuteEvents::Execute<IUpdateSelectedHandler>(selected, data, &IUpdateSelectedHandler::OnUpdateSelected);
    return data.used;
}

bool CustomInputModule::SendMoveEventToSelectedObject() {
    const InputManager& input = InputManager::Instance();
    const double time = Time::unscaledTime();
    const glm::vec2 movement = RawMoveVector();
    if (ApproximatelyZero(movement.x) && ApproximatelyZero(movement.y)) {
        // Letting go resets the count, so the next hold begins with the long delay again.
        consecutiveMoveCount_ = 0;
        return false;
    }
    // A fresh press passes at once. Holding a direction with the defaults steps at 0 s, again
    // after 0.5 s, and then about every 0.1 s, since consecutiveMoveCount_ is 1 only between the
    // first and second step.
    bool allow = input.GetButtonDown(horizontalAxis) || input.GetButtonDown(verticalAxis);
    // A reversal or a right-angle turn gives a dot product of 0 or less, so it counts as a new
    // direction: it waits only the short interval, and the count restarts below.
    const bool similarDirection = glm::dot(movement, lastMoveVector_) > 0.0f;
    if (!allow) {
        // The first repeat waits longer than the ones after it.
        if (similarDirection && consecutiveMoveCount_ == 1) {
            allow = time > prevActionTime_ + repeatDelay;
        } else {
            allow = time > prevActionTime_ + 1.0 / inputActionsPerSecond;
        }
    }
    if (!allow) return false;
    AxisEventData data;
    data.moveVector = movement;
    data.moveDir = DirectionOf(movement, kMoveDeadZone);
    // A tilt above zero but under the dead zone takes no step and leaves prevActionTime_ alone.
    if (data.moveDir == MoveDirection::None) {
        consecutiveMoveCount_ = 0;
        return false;
    }
    EventSystem* es = EventSystem::current();
    if (GameObject* selected = es ? es->currentSelectedGameObject() : nullptr) {
        ExecuteEvents::Execute<IMoveHandler>(selected, data, &IMoveHandler::OnMove);
    }
    if (!similarDirection) consecutiveMoveCount_ = 0;
    ++consecutiveMoveCount_;
    prevActionTime_ = time;
    lastMoveVector_ = movement;
    return data.used;
}

bool CustomInputModule::SendSubmitEventToSelectedObject() {
    EventSystem* es = EventSystem::current();
    GameObject* selected = es ? es->currentSelectedGameObject() : nullptr;
    if (!selected) return false;
    const InputManager& input = InputManager::Instance();
    BaseEventData data;
    if (input.GetButtonDown(submitButton)) ExecuteEvents::Execute<ISubmitHandler>(selected, data, &ISubmitHandler::OnSubmit);
    if (input.GetButtonDown(cancelButton)) {
        // Cancel gets its own event, so UseCancel runs only when the cancel handler took it, and
        // not because submit was used in the same frame.
        BaseEventData cancel;
        ExecuteEvents::Execute<ICancelHandler>(selected, cancel, &ICancelHandler::OnCancel);
        if (cancel.used) es->UseCancel();
        data.used = data.used || cancel.used;
    }
    return data.used;
}

bool CustomInputModule::IsUsable(GameObject* object) {
    const Selectable* s = object ? object->GetComponent<Selectable>() : nullptr;
    return s && s->IsUsable();
}

void CustomInputModule::RestoreSelectionForNavigation() {
    EventSystem* es = EventSystem::current();
    if (!es || IsUsable(es->currentSelectedGameObject())) return;
    // Coming back to the keyboard, or the selected widget went away (its panel closed or was
    // hidden): select what was selected before, else the first widget, else nothing.
    GameObject* target = IsUsable(lastSelected_.Get()) ? lastSelected_.Get() : nullptr;
    if (!target && IsUsable(es->firstSelectedGameObject.Get())) target = es->firstSelectedGameObject.Get();
    if (!target) {
        float best = 0.0f;
        for (Selectable* s : Selectable::AllSelectables()) {
            if (!s->IsUsable() || s->navigation.mode == NavigationMode::None) continue;
            const Rect r = RectOf(s->gameObject())->ScreenRect();
            // Topmost first, then leftmost, with the smallest key winning: one pixel of y
            // outweighs 10000 of x. A widget at x 900, y 100 gets 1000900 and beats one at x 0, y
            // 101 with 1010000.
            const float key = r.y * 10000.0f + r.x;
            if (!target || key < best) {
                target = s->gameObject();
                best = key;
            }
        }
    }
    // May be null, which clears a selection that is no longer usable.
    es->SetSelectedGameObject(target);
}

void CustomInputModule::LateUpdate() {
    EventSystem* es = EventSystem::current();
    // Only the module on the current event system's own object may switch navigation and change
    // the selection.
    if (!es || es->gameObject() != gameObject()) return;
    const bool navigation = UseKeyboardControllerNavigation();
    es->sendNavigationEvents = navigation;
    GameObject* selected = es->currentSelectedGameObject();
    if (navigation) {
        // A selection that was there and is gone leaves keyboard players with nothing to move.
        const bool lost = hadSelection_ && !IsUsable(selected);
        // When nothing usable is found, hadSelection_ ends up false below, so the search isn't
        // repeated every frame.
        if (!navigationWasOn_ || lost) RestoreSelectionForNavigation();
    } else if (selected && !selected->GetComponent<InputField>()) {
        // Remembered for RestoreSelectionForNavigation, which tries it first when the keys come
        // back.
        lastSelected_ = selected;
        es->SetSelectedGameObject(nullptr);
    }
    navigationWasOn_ = navigation;
    // Read again because the selection may have changed above; the next frame's loss test compares
    // against this.
    hadSelection_ = IsUsable(es->currentSelectedGameObject());
}

}  // namespace Engine
