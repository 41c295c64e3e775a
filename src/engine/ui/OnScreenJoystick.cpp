/*
 * Turns one captured pointer into a stick value and a knob offset. A press stores the pointer's id
 * and moves the knob at once; drags with that id move it further, and the matching release or a
 * disable drops the id and centres both.
 */
#include "engine/ui/OnScreenJoystick.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

void OnScreenJoystick::MoveTo(glm::vec2 point) {
    RectTransform* own = RectOf(gameObject());
    const Rect r = own->ScreenRect();
    const float radius = std::max(1.0f, std::min(r.width, r.height) * 0.5f);
    glm::vec2 offset = (point - r.center()) / radius;
    const float length = glm::length(offset);
    if (length > 1.0f) offset /= length;
    value_ = glm::vec2(offset.x, -offset.y);  // screen y points down, the stick's up is positive
    // From radii back to pixels, then to canvas units: with radius 100 and scale 2, half a push
    // puts the knob 25 units out.
    if (RectTransform* k = knob.Get()) k->anchoredPosition = offset * radius / own->scaleFactor();
}

void OnScreenJoystick::Release() {
    pointerId_.reset();
    value_ = glm::vec2(0.0f);
    if (RectTransform* k = knob.Get()) k->anchoredPosition = glm::vec2(0.0f);
}

void OnScreenJoystick::OnPointerDown(PointerEventData& data) {
    if (pointerId_) return;
    pointerId_ = data.pointerId;
    MoveTo(data.position);
}

void OnScreenJoystick::OnDrag(PointerEventData& data) {
    if (pointerId_ == data.pointerId) MoveTo(data.position);
}

void OnScreenJoystick::OnPointerUp(PointerEventData& data) {
    if (pointerId_ == data.pointerId) Release();
}

void OnScreenJoystick::OnDisable() { Release(); }

}  // namespace Engine
