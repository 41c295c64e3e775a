/*
 * Keeps one event record per pointer id and takes it through press, hover and drag handling; mouse
 * and touch input feed the same steps. Position, delta and raycast target are written to the
 * record first, because the later steps read them from there. A press picks the objects that get
 * the up, click and drag events, and a release clears those targets. The records themselves
 * outlive the release, so click counts carry over to the next press, until ClearPointers empties
 * the map.
 */
#include "engine/ui/PointerInputModule.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/InputManager.h"

namespace Engine {
namespace {

bool IsAncestorOrSelf(GameObject* ancestor, GameObject* object) {
    for (Transform* t = object ? object->transform() : nullptr; t; t = t->parent()) {
        if (t->gameObject() == ancestor) return true;
    }
    return false;
}

}  // namespace

PointerEventData* PointerInputModule::GetPointerData(std::int64_t id) {
    const auto it = pointers_.find(id);
    return it == pointers_.end() ? nullptr : &it->second;
}

// References stay valid while other ids are added, since map nodes do not move. inputPointerEvent_
// points into the map and relies on this, so it is reset when the map is cleared.
PointerEventData& PointerInputModule::Pointer(std::int64_t id) {
    auto [it, inserted] = pointers_.try_emplace(id);
    if (inserted) it->second.pointerId = id;
    return it->second;
}

// Running drags get their end event and hovered objects their exit, but pressed objects get
// neither an up nor a click.
void PointerInputModule::ClearPointers() {
    for (auto& [id, data] : pointers_) {
        if (GameObject* drag = data.pointerDrag.Get(); drag && data.dragging) {
            ExecuteEvents::Execute<IEndDragHandler>(drag, data, &IEndDragHandler::OnEndDrag);
        }
        HandlePointerExitAndEnter(data, nullptr);
    }
    pointers_.clear();
    inputPointerEvent_ = nullptr;
}

void PointerInputModule::Raycast(PointerEventData& data) {
    const auto hits = EventSystem::RaycastAll(data.position);
    data.currentRaycast = hits.empty() ? nullptr : hits.front().gameObject;
}

void PointerInputModule::HandlePointerExitAndEnter(PointerEventData& data, GameObject* newEnter) {
    if (!newEnter) {
        // Walks a copy, because a handler may change the hovered list while the loop runs.
        for (const Handle<GameObject>& h : std::vector<Handle<GameObject>>(data.hovered)) {
            if (GameObject* o = h.Get()) ExecuteEvents::Execute<IPointerExitHandler>(o, data, &IPointerExitHandler::OnPointerExit);
        }
        data.hovered.clear();
        data.pointerEnter = nullptr;
        return;
    }
    // An unchanged target sends nothing, so this can run every frame for a pointer at rest.
    if (data.pointerEnter.Get() == newEnter) return;
    // Objects that are no longer under the pointer get an exit, new ones an enter; a shared parent
    // gets neither.
    std::vector<Handle<GameObject>> still;
    for (const Handle<GameObject>& h : std::vector<Handle<GameObject>>(data.hovered)) {
        GameObject* o = h.Get();
        if (!o) continue;
        // Moving from child A to child B of one panel, the panel contains B and stays in the list,
        // while A gets its exit.
        if (IsAncestorOrSelf(o, newEnter)) {
            still.push_back(h);
        } else {
            ExecuteEvents::Execute<IPointerExitHandler>(o, data, &IPointerExitHandler::OnPointerExit);
        }
    }
    data.hovered = still;
    data.pointerEnter = newEnter;
    std::vector<GameObject*> chain;
    for (Transform* t = newEnter->transform(); t; t = t->parent()) chain.push_back(t->gameObject());
    // The chain was gathered from the target up to the root; walking it backwards lets parents get
    // their enter before their children.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        GameObject* o = *it;
        const bool known = std::any_of(data.hovered.begin(), data.hovered.end(), [&](const Handle<GameObject>& h) { return h.Get() == o; });
        if (known) continue;
        ExecuteEvents::Execute<IPointerEnterHandler>(o, data, &IPointerEnterHandler::OnPointerEnter);
        data.hovered.push_back(o);
    }
}

// Clears the selection when the select handler found for the pressed object is not the selected
// one. It selects nothing new. It runs before the down event, so a down handler that selects its
// own object is not undone.
void PointerInputModule::DeselectIfSelectionChanged(GameObject* current) {
    EventSystem* es = EventSystem::current();
    if (!es) return;
    GameObject* selectHandler = ExecuteEvents::GetEventHandler<ISelectHandler>(current);
    if (selectHandler != es->currentSelectedGameObject()) es->SetSelectedGameObject(nullptr);
}

// The press part comes first, so a mouse button that goes down and up within one frame still gives
// down, up and click in that order.
void PointerInputModule::ProcessPress(PointerEventData& data, bool pressed, bool released, bool isTouch) {
    GameObject* current = data.currentRaycast.Get();
    if (pressed) {
        inputPointerEvent_ = &data;
        data.eligibleForClick = true;
        data.delta = glm::vec2(0.0f);
        data.dragging = false;
        // Must be set before the initialize event below, in which the drag target can switch the
        // threshold off, as the on-screen joystick does.
        data.useDragThreshold = true;
        data.pressPosition = data.position;
        DeselectIfSelectionChanged(current);
        // A finger does not hover before it lands, so its enter events are sent here, ahead of the
        // down event.
        if (isTouch) HandlePointerExitAndEnter(data, current);
        GameObject* newPressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(current, data, &IPointerDownHandler::OnPointerDown);
        // With no down handler, the click handler becomes the pressed object, so that the release
        // has something to match.
        if (!newPressed) newPressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(current);
        const double now = Time::unscaledTime();
        // The time runs from the previous press: presses on one object at 1.0, 1.2 and 1.4 s count
        // 1, 2, 3, and one at 1.8 s starts again at 1. Unscaled time makes this independent of the
        // game's time scale.
        if (newPressed && lastPress_[data.pointerId].Get() == newPressed && now - data.clickTime < kDoubleClickTime) {
            ++data.clickCount;
        } else {
            data.clickCount = 1;
        }
        data.clickTime = now;
        data.pointerPress = newPressed;
        data.rawPointerPress = current;
        // Looked up apart from the pressed object, since the two can differ, as with a button
        // inside a scroll view.
        data.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(current);
        if (GameObject* drag = data.pointerDrag.Get()) {
            ExecuteEvents::Execute<IInitializePotentialDragHandler>(drag, data, &IInitializePotentialDragHandler::OnInitializePotentialDrag);
        }
    }
    if (released) {
        inputPointerEvent_ = &data;
        if (GameObject* press = data.pointerPress.Get()) {
            ExecuteEvents::Execute<IPointerUpHandler>(press, data, &IPointerUpHandler::OnPointerUp);
        }
        GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(current);
        // Read again, because the up handler may have changed or destroyed the pressed object.
        GameObject* press = data.pointerPress.Get();
        // A click needs the release to find the same handler as the press. Otherwise a running
        // drag gives a drop to what lies under the pointer, before the dragged object gets its end
        // event.
        if (press && press == clickHandler && data.eligibleForClick) {
            ExecuteEvents::Execute<IPointerClickHandler>(press, data, &IPointerClickHandler::OnPointerClick);
        } else if (data.pointerDrag && data.dragging) {
            ExecuteEvents::ExecuteHierarchy<IDropHandler>(current, data, &IDropHandler::OnDrop);
        }
        data.eligibleForClick = false;
        // Saved before the press is cleared. If a drag cancelled the press, this stores null and
        // the next press counts as a first click.
        lastPress_[data.pointerId] = data.pointerPress;
        data.pointerPress = nullptr;
        data.rawPointerPress = nullptr;
        if (GameObject* drag = data.pointerDrag.Get(); drag && data.dragging) {
            ExecuteEvents::Execute<IEndDragHandler>(drag, data, &IEndDragHandler::OnEndDrag);
        }
        data.dragging = false;
        data.pointerDrag = nullptr;
        if (isTouch) {
            HandlePointerExitAndEnter(data, nullptr);
        } else if (current != data.pointerEnter.Get()) {
            HandlePointerExitAndEnter(data, nullptr);
            HandlePointerExitAndEnter(data, current);
        }
    }
}

void PointerInputModule::ProcessMove(PointerEventData& data) { HandlePointerExitAndEnter(data, data.currentRaycast.Get()); }

void PointerInputModule::ProcessDrag(PointerEventData& data) {
    GameObject* drag = data.pointerDrag.Get();
    if (!drag) return;
    if (!data.dragging) {
        const EventSystem* es = EventSystem::current();
        const float threshold = es ? static_cast<float>(es->pixelDragThreshold) : 10.0f;
        const glm::vec2 moved = data.position - data.pressPosition;
        // Squared lengths are compared: with a threshold of 10, a move of (6, 8) gives 100 and
        // starts the drag, while (6, 7) gives 85 and waits.
        if (data.useDragThreshold && glm::dot(moved, moved) < threshold * threshold) return;
        ExecuteEvents::Execute<IBeginDragHandler>(drag, data, &IBeginDragHandler::OnBeginDrag);
        data.dragging = true;
    }
    // Without a threshold a drag can begin in the frame of the press; this holds back the drag
    // event and the click cancel until the pointer moves. A pointer resting away from its press
    // point still gets OnDrag on each pass.
    if (data.delta == glm::vec2(0.0f) && data.position == data.pressPosition) return;
    // Once dragging, the press no longer turns into a click.
    if (GameObject* press = data.pointerPress.Get(); press && press != drag) {
        // The up event comes now so that the object does not stay pressed during the drag. When
        // the press and drag targets are the same object, the press is kept and can still end in a
        // click.
        ExecuteEvents::Execute<IPointerUpHandler>(press, data, &IPointerUpHandler::OnPointerUp);
        data.eligibleForClick = false;
        data.pointerPress = nullptr;
        data.rawPointerPress = nullptr;
    }
    // Looked up again, since the handlers called above may have destroyed the drag target.
    if (GameObject* d = data.pointerDrag.Get()) ExecuteEvents::Execute<IDragHandler>(d, data, &IDragHandler::OnDrag);
}

void PointerInputModule::ProcessMouse() {
    const InputManager& input = InputManager::Instance();
    const glm::vec2 position = input.mousePosition();
    const struct {
        std::int64_t id;
        PointerButton button;
        KeyCode key;
    } buttons[] = {{-1, PointerButton::Left, Keys::Mouse0}, {-2, PointerButton::Right, Keys::Mouse1}, {-3, PointerButton::Middle, Keys::Mouse2}};
    const bool blocked = input.inputBlocked();
    // One query serves all three buttons: they share the position.
    const auto hits = EventSystem::RaycastAll(position);
    GameObject* under = hits.empty() ? nullptr : hits.front().gameObject;
    for (const auto& b : buttons) {
        PointerEventData& data = Pointer(b.id);
        data.button = b.button;
        // Taken before the new position is stored, as it needs the one from the previous pass.
        data.delta = position - data.position;
        data.position = position;
        data.scrollDelta = b.id == -1 ? input.mouseScrollDelta() : glm::vec2(0.0f);
        data.used = false;
        data.currentRaycast = under;
        const bool pressed = !blocked && input.GetKeyDown(b.key);
        // While input is blocked no press begins, and a pointer that still has a pressed object is
        // released as if its button had come up.
        const bool released = input.GetKeyUp(b.key) || (blocked && data.pointerPress);
        ProcessPress(data, pressed, released, false);
        // Hover follows one pointer only; moving all three would send three enters for the same
        // object.
        if (b.id == -1) ProcessMove(data);
        ProcessDrag(data);
        if (b.id == -1 && std::fabs(data.scrollDelta.x) + std::fabs(data.scrollDelta.y) > 1e-4f) {
            ExecuteEvents::ExecuteHierarchy<IScrollHandler>(data.currentRaycast.Get(), data, &IScrollHandler::OnScroll);
        }
    }
}

bool PointerInputModule::ProcessTouches() {
    const auto touches = InputManager::Instance().touches();
    for (const Touch& touch : touches) {
        PointerEventData& data = Pointer(touch.fingerId);
        data.button = PointerButton::Left;
        const bool pressed = touch.phase == TouchPhase::Began;
        const bool released = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
        // For a new touch the stored position may be from the last tap with this id, so the
        // difference would be a false jump.
        data.delta = pressed ? glm::vec2(0.0f) : touch.position - data.position;
        data.position = touch.position;
        data.used = false;
        Raycast(data);
        ProcessPress(data, pressed, released, true);
        // A released finger keeps its state (click count and time) for the next tap with its id.
        if (!released) {
            // Left out on release, because ProcessPress has just sent the exits and a move would
            // enter the object again.
            ProcessMove(data);
            ProcessDrag(data);
        }
    }
    return !touches.empty();
}

}  // namespace Engine
