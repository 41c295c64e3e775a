/*
 * Maps a position along the slider to a value between two limits and draws the fill and handle
 * from that value. Pointer input is turned into a fraction by UpdateDrag, move events add a step,
 * and both end in Set, which clamps, rounds, updates the visuals and notifies. Moves across the
 * slider's axis are passed to Selectable as navigation.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

float Slider::normalizedValue() const {
    // Equal limits would divide by zero, so an empty range reads as 0.
    if (maxValue == minValue) return 0.0f;
    return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::Set(float v, bool notify) {
    // std::clamp needs its lower bound first, so the limits are sorted here and a slider may have
    // minValue above maxValue.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    // Under the default rounding mode halves go to the even neighbour: 2.5 becomes 2 and 3.5
    // becomes 4.
    if (wholeNumbers) v = std::nearbyint(v);
    const bool changed = v != value_;
    value_ = v;
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(value_);
}

void Slider::Start() { UpdateVisuals(); }

void Slider::UpdateVisuals() {
    float n = normalizedValue();
    // From here n is a screen fraction from the left or top edge. A right-to-left slider at 0.25
    // gets n = 0.75, and its fill spans 0.75 to 1.
    if (reversed()) n = 1.0f - n;
    const int axis = vertical() ? 1 : 0;
    // Screen y points down: a bottom-to-top slider fills from the bottom edge.
    if (RectTransform* fill = fillRect.Get()) {
        glm::vec2 a0(0.0f), a1(1.0f);
        if (axis == 0) {
            if (direction == SliderDirection::RightToLeft) a0.x = n; else a1.x = n;
        } else if (direction == SliderDirection::BottomToTop) {
            a0.y = n;
        } else {
            a1.y = n;
        }
        fill->anchorMin = a0;
        fill->anchorMax = a1;
        fill->sizeDelta = glm::vec2(0.0f);
        fill->anchoredPosition = glm::vec2(0.0f);
    }
    // Only the slider's own axis is changed, so the handle keeps its size and its placement across
    // the track.
    if (RectTransform* handle = handleRect.Get()) {
        if (axis == 0) {
            handle->anchorMin.x = handle->anchorMax.x = n;
        } else {
            handle->anchorMin.y = handle->anchorMax.y = n;
        }
        handle->anchoredPosition[axis] = 0.0f;
    }
}

void Slider::UpdateDrag(glm::vec2 point) {
    const glm::vec2 n = RectOf(gameObject())->NormalizedPoint(point);
    float along = vertical() ? n.y : n.x;
    along = std::clamp(along, 0.0f, 1.0f);
    // Undoes the flip made in UpdateVisuals: on a right-to-left slider from 0 to 10, a press at
    // 0.3 gives 0.7 and so the value 7.
    if (direction == SliderDirection::RightToLeft || direction == SliderDirection::BottomToTop) along = 1.0f - along;
    SetNormalizedValue(along);
}

void Slider::OnPointerDown(PointerEventData& data) {
    // The base call comes first so that the press selects the slider and shows as pressed before
    // the value jumps to the pointer.
    Selectable::OnPointerDown(data);
    if (data.button != PointerButton::Left || !IsInteractable()) return;
    UpdateDrag(data.position);
}

void Slider::OnDrag(PointerEventData& data) {
    if (data.button != PointerButton::Left || !IsInteractable()) return;
    UpdateDrag(data.position);
}

void Slider::OnMove(AxisEventData& data) {
    if (!isActiveAndEnabled() || !IsInteractable()) {
        Selectable::OnMove(data);
        return;
    }
    // Whole-number sliders must move by a full unit, since rounding could swallow a smaller step;
    // others move by a tenth of the range.
    const float step = wholeNumbers ? 1.0f : (maxValue - minValue) * 0.1f;
    const bool alongAxis = vertical() ? (data.moveDir == MoveDirection::Up || data.moveDir == MoveDirection::Down)
                                      : (data.moveDir == MoveDirection::Left || data.moveDir == MoveDirection::Right);
    if (!alongAxis) {
        Selectable::OnMove(data);
        return;
    }
    const bool increase = (data.moveDir == MoveDirection::Right || data.moveDir == MoveDirection::Up) != reversed();
    SetValue(value_ + (increase ? step : -step));
    // The event is used up even at a limit where the value can't change, so moves along the axis
    // don't leave the slider.
    data.Use();
}

}  // namespace Engine
