/*
 * Shapes are painted as floats and turned into bytes only when saved. Fill asks a distance
 * function how far each pixel centre lies from a shape, makes that a cover between 0 and 1, and
 * has Blend lay the colour over what is there, so later fills cover earlier ones. The distance
 * functions below serve as building blocks for such callbacks.
 */
#include "Raster.h"

#include <algorithm>
#include <cmath>

#include <stb/stb_image_write.h>

namespace CheatSheets {

Raster::Raster(int width, int height)
    : width_(width), height_(height), rgba_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0.0f) {}

// Needs x and y inside the raster, as the index is not checked; Fill clips before calling.
void Raster::Blend(int x, int y, const glm::vec4& color, float cover) {
    float* p = &rgba_[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4];
    const float a = color.a * cover;
    const float outA = a + p[3] * (1.0f - a);
    // Nothing visible on either side: leaving here avoids dividing by zero below.
    if (outA <= 0.0f) return;
    // Weighs both colours by their alpha, then divides it out again. Half-opaque white over opaque
    // black gives outA 1 and 0.5 per channel. The old p[3] is read here, so it must be overwritten
    // last.
    for (int c = 0; c < 3; ++c) p[c] = (color[c] * a + p[c] * p[3] * (1.0f - a)) / outA;
    p[3] = outA;
}

void Raster::Fill(const Box& bounds, const glm::vec4& color, const std::function<float(glm::vec2)>& distance) {
    // One pixel wider than the bounds for the soft edge, then clipped to the raster; bounds wholly
    // outside leave the loops empty.
    const int x0 = std::max(0, static_cast<int>(std::floor(bounds.min.x)) - 1);
    const int y0 = std::max(0, static_cast<int>(std::floor(bounds.min.y)) - 1);
    const int x1 = std::min(width_ - 1, static_cast<int>(std::ceil(bounds.max.x)) + 1);
    const int y1 = std::min(height_ - 1, static_cast<int>(std::ceil(bounds.max.y)) + 1);
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            // Distance -0.5 or less gives full cover, 0 gives half, 0.5 or more none.
            const float cover = std::clamp(0.5f - distance({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f}), 0.0f, 1.0f);
            if (cover > 0.0f) Blend(x, y, color, cover);
        }
    }
}

glm::vec4 Raster::Pixel(int x, int y) const {
    const float* p = &rgba_[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4];
    return {p[0], p[1], p[2], p[3]};
}

bool Raster::WritePng(const std::string& path) const {
    std::vector<unsigned char> bytes(rgba_.size());
    for (std::size_t i = 0; i < rgba_.size(); ++i) {
        bytes[i] = static_cast<unsigned char>(std::lround(std::clamp(rgba_[i], 0.0f, 1.0f) * 255.0f));
    }
    // The flip setting is global to stb, so it is set before each write to keep row 0 on top.
    stbi_flip_vertically_on_write(0);
    return stbi_write_png(path.c_str(), width_, height_, 4, bytes.data(), width_ * 4) != 0;
}

float DiscDistance(glm::vec2 p, glm::vec2 centre, float radius) { return glm::length(p - centre) - radius; }

float SegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b, float halfWidth) {
    const glm::vec2 ab = b - a;
    const float lengthSquared = glm::dot(ab, ab);
    // Clamping t to the ends gives round caps; when a equals b, t stays 0 and the shape is a disc.
    const float t = lengthSquared > 0.0f ? std::clamp(glm::dot(p - a, ab) / lengthSquared, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + t * ab)) - halfWidth;
}

float ConvexDistance(glm::vec2 p, const std::vector<glm::vec2>& corners) {
    // Signed area tells which way the corners run, so the inside is on the same side of each edge.
    float area = 0.0f;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const glm::vec2 a = corners[i], b = corners[(i + 1) % corners.size()];
        area += a.x * b.y - b.x * a.y;
    }
    const float turn = area >= 0.0f ? 1.0f : -1.0f;
    float d = -1e9f;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const glm::vec2 a = corners[i], b = corners[(i + 1) % corners.size()];
        const glm::vec2 edge = b - a;
        const float length = glm::length(edge);
        // A repeated corner makes an edge without direction, which would divide by zero.
        if (length <= 0.0f) continue;
        // Outward normal of the edge.
        const glm::vec2 normal = turn * glm::vec2(edge.y, -edge.x) / length;
        // The largest edge distance wins: it is negative only when p is inside every edge.
        d = std::max(d, glm::dot(p - a, normal));
    }
    return d;
}

float RoundedBoxDistance(glm::vec2 p, glm::vec2 centre, glm::vec2 halfSize, float radius) {
    // Measures from a box shrunk by the radius, then grows it back. For halfSize (10, 5) and
    // radius 2, a point 10 to the right has q (2, -3), so 2 + 0 - 2 = 0: on the edge.
    const glm::vec2 q = glm::abs(p - centre) - (halfSize - glm::vec2(radius));
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

}  // namespace CheatSheets
