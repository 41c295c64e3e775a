#pragma once
// A value between a minimum and a maximum, set by pressing or dragging along the slider and by
// moving left/right (or up/down for a vertical one) while it is selected.
#include "engine/ui/Callback.h"
#include "engine/ui/Selectable.h"

namespace Engine {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    SliderDirection direction = SliderDirection::LeftToRight;
    Handle<RectTransform> fillRect;    // stretched from the start to the value
    Handle<RectTransform> handleRect;  // placed at the value
    Callback<float> onValueChanged;

    float value() const { return value_; }
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float normalizedValue() const;
    void SetNormalizedValue(float n) { SetValue(minValue + (maxValue - minValue) * n); }

    void Start() override;
    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnInitializePotentialDrag(PointerEventData& data) override { data.useDragThreshold = false; }
    void OnMove(AxisEventData& data) override;

private:
    bool vertical() const { return direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom; }
    bool reversed() const { return direction == SliderDirection::RightToLeft || direction == SliderDirection::BottomToTop; }
    void Set(float v, bool notify);
    void UpdateDrag(glm::vec2 screenPoint);
    void UpdateVisuals();
    float value_ = 0.0f;
};

}  // namespace Engine
