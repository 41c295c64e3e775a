/*
 * Turns presses, drags and move events into a scroll value from 0 to 1 and places the handle to
 * match. Value changes go through Set, which clamps, moves the handle and then notifies, while
 * SetSize only resizes the handle. A drag relies on the grab offset stored by the press before it.
 */
#include "engine/ui/Scrollbar.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

void Scrollbar::SetSize(float s) {
    size_ = std::clamp(s, 0.0f, 1.0f);
    UpdateVisuals();
}

// The value and the handle are both updated before listeners run, so a listener that reads value()
// sees the new state. Setting an equal value notifies nobody.
void Scrollbar::Set(float v, bool notify) {
    v = std::clamp(v, 0.0f, 1.0f);
    const bool changed = v != value_;
    value_ = v;
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(value_);
}

void Scrollbar::UpdateVisuals() {
    RectTransform* handle = handleRect.Get();
    if (!handle) return;
    // With no extra size or offset the anchors alone decide the rectangle. For size 0.2 and value
    // 0.5 a vertical handle spans 0.4 to 0.6 of the track.
    handle->sizeDelta = glm::vec2(0.0f);
    handle->anchoredPosition = glm::vec2(0.0f);
    if (direction == ScrollbarDirection::BottomToTop) {
        // y points down: value 1 puts the handle at the top.
        const float top = (1.0f - value_) * (1.0f - size_);
        handle->anchorMin = {0.0f, top};
        handle->anchorMax = {1.0f, top + size_};
    } else {
        const float left = value_ * (1.0f - size_);
        handle->anchorMin = {left, 0.0f};
        handle->anchorMax = {left + size_, 1.0f};
    }
}

void Scrollbar::DragTo(glm::vec2 point) {
    const glm::vec2 n = RectOf(gameObject())->NormalizedPoint(point);
    // A handle that fills the track has nowhere to go, and the divisions below would be by zero.
    if (size_ >= 1.0f) return;
    if (direction == ScrollbarDirection::BottomToTop) {
        const float top = n.y - grabOffset_;
        // Inverts the formula in UpdateVisuals: top 0.4 with size 0.2 gives 1 - 0.4 / 0.8 = 0.5.
        // Set clamps drags past the ends.
        SetValue(1.0f - top / (1.0f - size_));
    } else {
        SetValue((n.x - grabOffset_) / (1.0f - size_));
    }
}

void Scrollbar::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (data.button != PointerButton::Left || !IsInteractable()) return;
    const glm::vec2 n = RectOf(gameObject())->NormalizedPoint(data.position);
    const float along = direction == ScrollbarDirection::BottomToTop ? n.y : n.x;
    const float start = direction == ScrollbarDirection::BottomToTop ? (1.0f - value_) * (1.0f - size_) : value_ * (1.0f - size_);
    // Grabbing the handle keeps the grab point; a press beside it centres the handle there.
    grabOffset_ = along >= start && along <= start + size_ ? along - start : size_ * 0.5f;
    DragTo(data.position);
}

void Scrollbar::OnBeginDrag(PointerEventData&) {}

void Scrollbar::OnDrag(PointerEventData& data) {
    if (data.button != PointerButton::Left || !IsInteractable()) return;
    DragTo(data.position);
}

void Scrollbar::OnMove(AxisEventData& data) {
    const bool vertical = direction == ScrollbarDirection::BottomToTop;
    const bool along = vertical ? (data.moveDir == MoveDirection::Up || data.moveDir == MoveDirection::Down)
                                : (data.moveDir == MoveDirection::Left || data.moveDir == MoveDirection::Right);
    if (!along || !IsInteractable()) {
        Selectable::OnMove(data);
        return;
    }
    // A step is half the visible part but at least 0.1, so size 0.6 moves by 0.3.
    const float step = std::max(0.1f, size_ * 0.5f);
    const bool increase = data.moveDir == MoveDirection::Up || data.moveDir == MoveDirection::Right;
    // At the end of its range the bar lets navigation move on.
    if ((increase && value_ >= 1.0f) || (!increase && value_ <= 0.0f)) {
        Selectable::OnMove(data);
        return;
    }
    SetValue(value_ + (increase ? step : -step));
    data.Use();
}

}  // namespace Engine
