#pragma once
// A scroll bar: a handle whose size shows the visible part and whose position (value 0..1) the
// player drags; a vertical bar reads 1 at the top, as scroll views do.
#include "engine/ui/Callback.h"
#include "engine/ui/Selectable.h"

namespace Engine {

enum class ScrollbarDirection { LeftToRight, BottomToTop };

class Scrollbar : public Selectable,
                  public IBeginDragHandler,
                  public IDragHandler,
                  public IInitializePotentialDragHandler {
public:
    ScrollbarDirection direction = ScrollbarDirection::BottomToTop;
    Handle<RectTransform> handleRect;
    Callback<float> onValueChanged;

    float value() const { return value_; }
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float size() const { return size_; }
    void SetSize(float s);

    void Start() override { UpdateVisuals(); }
    void OnPointerDown(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnInitializePotentialDrag(PointerEventData& data) override { data.useDragThreshold = false; }
    void OnMove(AxisEventData& data) override;

private:
    void Set(float v, bool notify);
    void UpdateVisuals();
    void DragTo(glm::vec2 point);
    float value_ = 1.0f;
    float size_ = 0.2f;
    float grabOffset_ = 0.0f;
};

}  // namespace Engine
