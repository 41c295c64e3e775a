/*
 * Scrolls by moving the content's anchored position against the view, and derives the normalised
 * positions from the two rectangles. Drags, the wheel, the scrollbar and the setters all change
 * that one position, and Overshoot tells how far it must shift to be within its limits. LateUpdate
 * springs or clamps it back unless a drag is running, refreshes the bar and reports changes to
 * listeners.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"

namespace Engine {

RectTransform* ScrollRect::view() const {
    if (RectTransform* v = viewport.Get()) return v;
    return RectOf(gameObject());
}

float ScrollRect::verticalNormalizedPosition() const {
    const RectTransform* c = content.Get();
    if (!c) return 1.0f;
    const Rect cr = c->rect(), vr = view()->rect();
    const float hidden = cr.height - vr.height;
    if (hidden <= 0.0f) return 1.0f;
    // 1 is the top: with content 300 tall, a view of 100 and 50 units hidden above, 50 of 200
    // gives 0.75.
    return std::clamp(1.0f - (vr.y - cr.y) / hidden, 0.0f, 1.0f);
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
    RectTransform* c = content.Get();
    if (!c) return;
    const Rect cr = c->rect(), vr = view()->rect();
    const float hidden = std::max(0.0f, cr.height - vr.height);
    const float wantedY = vr.y - (1.0f - std::clamp(value, 0.0f, 1.0f)) * hidden;
    // Shifting by the difference works with whatever anchors and pivot the content has.
    c->anchoredPosition.y += wantedY - cr.y;
    UpdateScrollbar();
}

float ScrollRect::horizontalNormalizedPosition() const {
    const RectTransform* c = content.Get();
    if (!c) return 0.0f;
    const Rect cr = c->rect(), vr = view()->rect();
    const float hidden = cr.width - vr.width;
    // With nothing hidden the content counts as being at its start, which is 0 here but 1 on the
    // vertical axis.
    if (hidden <= 0.0f) return 0.0f;
    return std::clamp((vr.x - cr.x) / hidden, 0.0f, 1.0f);
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) {
    RectTransform* c = content.Get();
    if (!c) return;
    const Rect cr = c->rect(), vr = view()->rect();
    const float hidden = std::max(0.0f, cr.width - vr.width);
    const float wantedX = vr.x - std::clamp(value, 0.0f, 1.0f) * hidden;
    c->anchoredPosition.x += wantedX - cr.x;
}

glm::vec2 ScrollRect::Overshoot() const {
    const RectTransform* c = content.Get();
    if (!c) return glm::vec2(0.0f);
    const Rect cr = c->rect(), vr = view()->rect();
    // Content smaller than the view sticks to the top / left.
    const float minY = vr.y - std::max(0.0f, cr.height - vr.height);
    const float minX = vr.x - std::max(0.0f, cr.width - vr.width);
    // Returns the correction to add. With the view's top at 0, a view of 100 and content of 300, y
    // may run from -200 to 0: at 30 the result is -30, at -250 it is 50.
    return {std::clamp(cr.x, minX, vr.x) - cr.x, std::clamp(cr.y, minY, vr.y) - cr.y};
}

void ScrollRect::Clamp() {
    RectTransform* c = content.Get();
    if (!c || movementType == MovementType::Unrestricted) return;
    c->anchoredPosition += Overshoot();
}

void ScrollRect::MoveContent(glm::vec2 delta) {
    RectTransform* c = content.Get();
    if (!c) return;
    if (!horizontal) delta.x = 0.0f;
    if (!vertical) delta.y = 0.0f;
    c->anchoredPosition += delta;
    Clamp();
    UpdateScrollbar();
}

Scrollbar* ScrollRect::verticalScrollbar() const { return verticalScrollbar_.Get(); }

void ScrollRect::SetVerticalScrollbar(Scrollbar* bar) {
    verticalScrollbar_ = bar;
    if (!bar) return;
    Handle<ScrollRect> self(this);
    // The listener holds a handle instead of this, so it does nothing once the scroll view is
    // gone.
    bar->onValueChanged.AddListener([self](float v) {
        if (ScrollRect* s = self.Get()) s->SetVerticalNormalizedPosition(v);
    });
    UpdateScrollbar();
}

void ScrollRect::UpdateScrollbar() {
    Scrollbar* bar = verticalScrollbar_.Get();
    const RectTransform* c = content.Get();
    if (!bar || !c) return;
    const float ch = c->rect().height, vh = view()->rect().height;
    // A bar with nothing to scroll is only clutter (and a stop for keyboard navigation).
    const bool needed = ch > vh + 0.5f;
    if (bar->gameObject()->activeSelf() != needed) bar->gameObject()->SetActive(needed);
    bar->SetSize(ch > 0.0f ? std::clamp(vh / ch, 0.0f, 1.0f) : 1.0f);
    // A notification would run the bar's listener, which sets the position and comes back here.
    bar->SetValueWithoutNotify(verticalNormalizedPosition());
}

void ScrollRect::LateUpdate() {
    if (!dragging_ && movementType == MovementType::Elastic && content) {
        // Spring back towards the edge, independent of the game's time scale.
        const glm::vec2 over = Overshoot();
        // With elasticity 0.1 and a frame of 0.02 s, a fifth of the remaining distance is covered;
        // the upper limit keeps a long frame from shooting past the edge.
        const float t = std::clamp(Time::unscaledDeltaTime() / std::max(elasticity, 1e-3f), 0.0f, 1.0f);
        glm::vec2 step = over * t;
        // The last half unit is taken in one step, as shrinking steps would only creep towards the
        // edge.
        if (glm::length(over) < 0.5f) step = over;
        content->anchoredPosition += step;
    } else if (!dragging_) {
        Clamp();
    }
    UpdateScrollbar();
    const glm::vec2 normalized(horizontalNormalizedPosition(), verticalNormalizedPosition());
    if (normalized != lastNormalized_) {
        // Both positions are clamped to 0..1, so a negative stored x is no real scroll position;
        // the new one is then recorded without an event.
        if (lastNormalized_.x >= 0.0f) onValueChanged.Invoke(normalized);
        lastNormalized_ = normalized;
    }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    if (data.button != PointerButton::Left || !content) return;
    dragging_ = true;
    dragStartContent_ = content->anchoredPosition;
    dragStartPointer_ = data.position;
}

void ScrollRect::OnDrag(PointerEventData& data) {
    if (!dragging_ || !content) return;
    const float scale = RectOf(gameObject())->scaleFactor();
    // Measured from the start of the drag, so rounding does not add up and the elastic halving
    // below is not applied again to its own result. At scale 2, 60 pixels move the content 30
    // units.
    glm::vec2 delta = (data.position - dragStartPointer_) / scale;
    if (!horizontal) delta.x = 0.0f;
    if (!vertical) delta.y = 0.0f;
    content->anchoredPosition = dragStartContent_ + delta;
    if (movementType == MovementType::Elastic) {
        // Past an edge the content follows at half the pointer's pace.
        content->anchoredPosition += Overshoot() * 0.5f;
    } else {
        Clamp();
    }
    UpdateScrollbar();
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::OnScroll(PointerEventData& data) {
    // Wheel up shows what lies above: the content moves down.
    glm::vec2 delta(-data.scrollDelta.x, data.scrollDelta.y);
    // Lets a sideways wheel scroll a view that only moves vertically: a scrollDelta of (1, 0)
    // becomes a downward move of 1 before the sensitivity.
    if (vertical && !horizontal && delta.y == 0.0f) delta.y = -delta.x;
    MoveContent(delta * scrollSensitivity);
    data.Use();
}

}  // namespace Engine
