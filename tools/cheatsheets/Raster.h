#pragma once
// A tiny RGBA picture to draw the cheat sheets' diagrams on: shapes are given by their distance
// from a pixel, so every edge is anti-aliased the same way. Straight (not premultiplied) alpha,
// row 0 at the top, starts fully transparent.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace CheatSheets {

struct Box {
    glm::vec2 min{0.0f}, max{0.0f};
};

class Raster {
public:
    Raster(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }

    // Blends `color` where distance(p) < 0 (p is a pixel centre); the half pixel around the edge
    // gets partial cover. Only pixels in `bounds` are visited.
    void Fill(const Box& bounds, const glm::vec4& color, const std::function<float(glm::vec2)>& distance);

    glm::vec4 Pixel(int x, int y) const;
    bool WritePng(const std::string& path) const;

private:
    void Blend(int x, int y, const glm::vec4& color, float cover);
    int width_, height_;
    std::vector<float> rgba_;
};

// Signed distances of the basic shapes (negative inside).
float DiscDistance(glm::vec2 p, glm::vec2 centre, float radius);
float SegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b, float halfWidth);
// A convex polygon whose corners run either way round.
float ConvexDistance(glm::vec2 p, const std::vector<glm::vec2>& corners);
float RoundedBoxDistance(glm::vec2 p, glm::vec2 centre, glm::vec2 halfSize, float radius);

}  // namespace CheatSheets
