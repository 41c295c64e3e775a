#pragma once
// Interface events and the handler interfaces a component implements to receive them. Events go
// to every active, enabled handler on one object; ExecuteHierarchy walks up to the first object
// that handles the event.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace Engine {

struct BaseEventData {
    bool used = false;
    void Use() { used = true; }
};

enum class PointerButton { Left = 0, Right = 1, Middle = 2 };

struct PointerEventData : BaseEventData {
    // -1 left, -2 right, -3 middle mouse button; touches use their finger id (0 and up).
    std::int64_t pointerId = -1;
    PointerButton button = PointerButton::Left;
    glm::vec2 position{0.0f};       // screen pixels
    glm::vec2 delta{0.0f};
    glm::vec2 pressPosition{0.0f};
    glm::vec2 scrollDelta{0.0f};
    Handle<GameObject> pointerEnter;     // the object under the pointer that got the enter event
    Handle<GameObject> pointerPress;     // the object that handled the press (click target)
    Handle<GameObject> rawPointerPress;  // the object hit by the press
    Handle<GameObject> pointerDrag;      // the object that handles dragging
    Handle<GameObject> currentRaycast;   // the topmost object under the pointer
    std::vector<Handle<GameObject>> hovered;
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;
    int clickCount = 0;
    double clickTime = 0.0;  // real time of the last press
};

enum class MoveDirection { Left, Up, Right, Down, None };

struct AxisEventData : BaseEventData {
    glm::vec2 moveVector{0.0f};
    MoveDirection moveDir = MoveDirection::None;
};

struct IPointerEnterHandler { virtual ~IPointerEnterHandler() = default; virtual void OnPointerEnter(PointerEventData&) = 0; };
struct IPointerExitHandler { virtual ~IPointerExitHandler() = default; virtual void OnPointerExit(PointerEventData&) = 0; };
struct IPointerDownHandler { virtual ~IPointerDownHandler() = default; virtual void OnPointerDown(PointerEventData&) = 0; };
struct IPointerUpHandler { virtual ~IPointerUpHandler() = default; virtual void OnPointerUp(PointerEventData&) = 0; };
struct IPointerClickHandler { virtual ~IPointerClickHandler() = default; virtual void OnPointerClick(PointerEventData&) = 0; };
struct IInitializePotentialDragHandler {
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData&) = 0;
};
struct IBeginDragHandler { virtual ~IBeginDragHandler() = default; virtual void OnBeginDrag(PointerEventData&) = 0; };
struct IDragHandler { virtual ~IDragHandler() = default; virtual void OnDrag(PointerEventData&) = 0; };
struct IEndDragHandler { virtual ~IEndDragHandler() = default; virtual void OnEndDrag(PointerEventData&) = 0; };
struct IDropHandler { virtual ~IDropHandler() = default; virtual void OnDrop(PointerEventData&) = 0; };
struct IScrollHandler { virtual ~IScrollHandler() = default; virtual void OnScroll(PointerEventData&) = 0; };
struct IUpdateSelectedHandler { virtual ~IUpdateSelectedHandler() = default; virtual void OnUpdateSelected(BaseEventData&) = 0; };
struct ISelectHandler { virtual ~ISelectHandler() = default; virtual void OnSelect(BaseEventData&) = 0; };
struct IDeselectHandler { virtual ~IDeselectHandler() = default; virtual void OnDeselect(BaseEventData&) = 0; };
struct IMoveHandler { virtual ~IMoveHandler() = default; virtual void OnMove(AxisEventData&) = 0; };
struct ISubmitHandler { virtual ~ISubmitHandler() = default; virtual void OnSubmit(BaseEventData&) = 0; };
struct ICancelHandler { virtual ~ICancelHandler() = default; virtual void OnCancel(BaseEventData&) = 0; };

namespace ExecuteEvents {

template <typename Handler>
std::vector<Handler*> HandlersOn(GameObject* object) {
    std::vector<Handler*> out;
    if (!object || !object->activeInHierarchy() || object->IsDestroyRequested()) return out;
    for (const auto& c : object->components()) {
        if (c->IsDestroyRequested() || !c->isActiveAndEnabled()) continue;
        if (auto* h = dynamic_cast<Handler*>(c.get())) out.push_back(h);
    }
    return out;
}

template <typename Handler>
bool CanHandle(GameObject* object) {
    return !HandlersOn<Handler>(object).empty();
}

// Sends to the handlers on the object; true when there was at least one.
template <typename Handler, typename Data, typename Fn>
bool Execute(GameObject* object, Data& data, Fn fn) {
    const auto handlers = HandlersOn<Handler>(object);
    for (Handler* h : handlers) (h->*fn)(data);
    return !handlers.empty();
}

// The object itself or its nearest ancestor that can handle the event, or nullptr.
template <typename Handler>
GameObject* GetEventHandler(GameObject* object) {
    for (Transform* t = object ? object->transform() : nullptr; t; t = t->parent()) {
        if (CanHandle<Handler>(t->gameObject())) return t->gameObject();
    }
    return nullptr;
}

// Sends to the nearest handler up the hierarchy and returns the object that handled it.
template <typename Handler, typename Data, typename Fn>
GameObject* ExecuteHierarchy(GameObject* object, Data& data, Fn fn) {
    GameObject* target = GetEventHandler<Handler>(object);
    if (target) Execute<Handler>(target, data, fn);
    return target;
}

}  // namespace ExecuteEvents
}  // namespace Engine
