/*
 * Computes rectangles from anchors, pivot, offset and size delta by asking the parent first, up to
 * an object without a parent rectangle. Nothing is cached, so a change to a parent shows in the
 * next call. Layout is done in canvas units, and the outermost canvas's scale is applied at the
 * end for screen pixels.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace Engine {

RectTransform* RectTransform::parentRect() const {
    Transform* parent = transform()->parent();
    return parent ? parent->gameObject()->GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::rootCanvas() const {
    Canvas* found = nullptr;
    for (const Transform* t = transform(); t; t = t->parent()) {
        // The walk goes on after a hit, so the last canvas found is the outermost.
        if (Canvas* c = t->gameObject()->GetComponent<Canvas>()) found = c;
    }
    return found;
}

float RectTransform::scaleFactor() const {
    const Canvas* canvas = rootCanvas();
    return canvas ? canvas->scaleFactor() : 1.0f;
}

Rect RectTransform::rect() const {
    const RectTransform* parent = parentRect();
    if (!parent) {
        // A root canvas covers the screen; other roots have no parent area.
        if (const Canvas* canvas = gameObject()->GetComponent<Canvas>()) {
            const glm::vec2 s = canvas->canvasSize();
            return {0.0f, 0.0f, s.x, s.y};
        }
    }
    const Rect p = parent ? parent->rect() : Rect{};
    Rect r;
    const glm::vec2 a0 = p.min() + anchorMin * p.size();
    const glm::vec2 a1 = p.min() + anchorMax * p.size();
    // In a parent 200 wide at x 0, anchors 0 and 1 with size delta -20 give width 180; a centred
    // pivot lies at 100, so the left edge is at 10.
    const glm::vec2 size = (a1 - a0) + sizeDelta;
    const glm::vec2 pivotPoint = a0 + (a1 - a0) * pivot + anchoredPosition;
    const glm::vec2 topLeft = pivotPoint - pivot * size;
    r.x = topLeft.x;
    r.y = topLeft.y;
    r.width = size.x;
    r.height = size.y;
    return r;
}

Rect RectTransform::ScreenRect() const { return rect().Scaled(scaleFactor()); }

void RectTransform::Stretch(float left, float top, float right, float bottom) {
    anchorMin = {0.0f, 0.0f};
    anchorMax = {1.0f, 1.0f};
    pivot = {0.5f, 0.5f};
    sizeDelta = {-(left + right), -(top + bottom)};
    // The centred pivot moves by half the margin difference: left 10 and right 30 in a width of
    // 200 give width 160 and offset -10, so 10..170.
    anchoredPosition = {(left - right) * 0.5f, (top - bottom) * 0.5f};
}

void RectTransform::Place(glm::vec2 anchor, glm::vec2 offset, glm::vec2 size, glm::vec2 pivotAt) {
    anchorMin = anchorMax = anchor;
    pivot = pivotAt;
    anchoredPosition = offset;
    sizeDelta = size;
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    const RectTransform* parent = parentRect();
    const glm::vec2 parentSize = parent ? parent->rect().size() : glm::vec2(0.0f);
    // The anchor span already supplies part of the size, so only the rest is stored.
    sizeDelta[axis] = size - parentSize[axis] * (anchorMax[axis] - anchorMin[axis]);
}

glm::vec2 RectTransform::NormalizedPoint(glm::vec2 screenPoint) const {
    const Rect r = ScreenRect();
    // An empty rectangle gives 0 instead of dividing by zero; points outside give values below 0
    // or above 1.
    return {r.width > 0.0f ? (screenPoint.x - r.x) / r.width : 0.0f,
            r.height > 0.0f ? (screenPoint.y - r.y) / r.height : 0.0f};
}

RectTransform* RectOf(GameObject* object) {
    if (!object) return nullptr;
    if (RectTransform* r = object->GetComponent<RectTransform>()) return r;
    return object->AddComponent<RectTransform>();
}

}  // namespace Engine
