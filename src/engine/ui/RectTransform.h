#pragma once
// The rectangle of an interface object, placed in its parent's rectangle by anchors (fractions of
// the parent, 0 = left/top, 1 = right/bottom), a pivot (fraction of its own size), an anchored
// position (pivot offset from the anchor point) and a size delta (size beyond the anchor span).
// Coordinates are canvas units, origin top-left, y down; the canvas scale turns them into pixels.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

namespace Engine {

class Canvas;

class RectTransform : public Component {
public:
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 anchoredPosition{0.0f, 0.0f};
    glm::vec2 sizeDelta{100.0f, 100.0f};

    // Absolute rectangle in canvas units and in screen pixels.
    Rect rect() const;
    Rect ScreenRect() const;
    glm::vec2 size() const { return rect().size(); }

    RectTransform* parentRect() const;
    // The outermost canvas above (or on) this object; nullptr outside any canvas.
    Canvas* rootCanvas() const;
    float scaleFactor() const;

    // Fills the parent, inset by the given margins.
    void Stretch(float left = 0.0f, float top = 0.0f, float right = 0.0f, float bottom = 0.0f);
    // Anchors and pivot at one point of the parent (fractions), at an offset, with a fixed size.
    void Place(glm::vec2 anchor, glm::vec2 offset, glm::vec2 size, glm::vec2 pivotAt);
    void Place(glm::vec2 anchor, glm::vec2 offset, glm::vec2 size) { Place(anchor, offset, size, anchor); }
    // Sets the size along one axis (0 = x, 1 = y) keeping the anchors.
    void SetSizeWithCurrentAnchors(int axis, float size);
    // Moves the rectangle by a delta in canvas units.
    void Translate(glm::vec2 delta) { anchoredPosition += delta; }
    // Converts a screen point into this rectangle's normalised position (0..1 each axis).
    glm::vec2 NormalizedPoint(glm::vec2 screenPoint) const;
};

// The RectTransform of an object, added when missing.
RectTransform* RectOf(GameObject* object);

}  // namespace Engine
