#pragma once
// A scroll view: content larger than its viewport moves by dragging, the mouse wheel or a linked
// scroll bar (shown only while there is something to scroll), always kept inside the viewport's
// bounds. Normalised positions run 0..1; vertically 1 is the top, horizontally 0 is the left edge.
#include "engine/ui/Callback.h"
#include "engine/ui/EventData.h"

namespace Engine {

class RectTransform;
class Scrollbar;

// Clamped keeps the content inside the view; Elastic lets a drag pull it past the edges and
// springs back on release; Unrestricted never pulls it back (drag carousels read the position).
enum class MovementType { Unrestricted, Elastic, Clamped };

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    Handle<RectTransform> content;
    Handle<RectTransform> viewport;  // the object's own rectangle when unset
    bool horizontal = false;
    bool vertical = true;
    MovementType movementType = MovementType::Clamped;
    float elasticity = 0.1f;          // seconds the content takes to spring back, roughly
    float scrollSensitivity = 40.0f;  // canvas units per wheel step
    Callback<glm::vec2> onValueChanged;

    void SetVerticalScrollbar(Scrollbar* bar);
    Scrollbar* verticalScrollbar() const;

    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float value);
    float horizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float value);
    // Moves the content by a delta in canvas units (then keeps it in bounds).
    void MoveContent(glm::vec2 delta);
    bool dragging() const { return dragging_; }

    void LateUpdate() override;
    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void OnScroll(PointerEventData& data) override;

private:
    RectTransform* view() const;
    void Clamp();
    // How far the content lies outside the allowed range (0 when inside).
    glm::vec2 Overshoot() const;
    void UpdateScrollbar();
    Handle<Scrollbar> verticalScrollbar_;
    bool dragging_ = false;
    glm::vec2 dragStartContent_{0.0f};
    glm::vec2 dragStartPointer_{0.0f};
    glm::vec2 lastNormalized_{-1.0f};
};

}  // namespace Engine
