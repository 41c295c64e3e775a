#pragma once
// An on-screen joystick for touch screens: a finger pressed on it and dragged moves the knob;
// horizontal and vertical read -1..1 (up is positive) until the finger lifts. It follows only
// the finger that pressed it, so other fingers can hold buttons at the same time.
#include <optional>

#include "engine/ui/EventData.h"

namespace Engine {

class RectTransform;

class OnScreenJoystick : public Component,
                         public IPointerDownHandler,
                         public IPointerUpHandler,
                         public IInitializePotentialDragHandler,
                         public IDragHandler {
public:
    Handle<RectTransform> knob;

    float horizontal() const { return value_.x; }
    float vertical() const { return value_.y; }
    bool held() const { return pointerId_.has_value(); }

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnInitializePotentialDrag(PointerEventData& data) override { data.useDragThreshold = false; }
    void OnDrag(PointerEventData& data) override;
    void OnDisable() override;

private:
    void MoveTo(glm::vec2 screenPoint);
    void Release();
    glm::vec2 value_{0.0f};
    std::optional<std::int64_t> pointerId_;
};

}  // namespace Engine
