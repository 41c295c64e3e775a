/*
 * A plain value type for interface rectangles, whose helpers return new values and leave the
 * rectangle itself unchanged.
 */
#pragma once
// An axis-aligned rectangle in interface coordinates: origin top-left, y pointing down.
#include <algorithm>

#include <glm/glm.hpp>

namespace Engine {

struct Rect {
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;

    glm::vec2 min() const { return {x, y}; }
    glm::vec2 max() const { return {x + width, y + height}; }
    glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    glm::vec2 size() const { return {width, height}; }
    // Points on all four edges count as inside.
    bool Contains(glm::vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    Rect Scaled(float s) const { return {x * s, y * s, width * s, height * s}; }
    // Without overlap the size becomes zero, not negative: x spans 0..10 and 20..30 give x 20 and
    // width 0.
    Rect Intersect(const Rect& o) const {
        const float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
        const float x1 = std::min(x + width, o.x + o.width), y1 = std::min(y + height, o.y + o.height);
        return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    bool operator==(const Rect&) const = default;
};

}  // namespace Engine
