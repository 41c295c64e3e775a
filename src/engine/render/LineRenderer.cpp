/*
 * Keeps an editable list of points and turns it into camera-facing triangles on request.
 * BuildGeometry works in passes: it brings the points into world space, measures the length along
 * them, places a left and a right vertex at each point, then joins neighbouring pairs. It appends
 * to out without clearing it, so several lines can share one buffer. Nothing is cached, so a
 * changed point or setting shows at the next build.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Transform.h"

namespace Engine {

void LineRenderer::SetPositionCount(int count) {
    if (count < 0) count = 0;
    // Copied before the resize, so new points lie on the end of the line and add no length until
    // they are set.
    const glm::vec3 fill = positions_.empty() ? glm::vec3(0.0f) : positions_.back();
    positions_.resize(static_cast<std::size_t>(count), fill);
}

void LineRenderer::SetPosition(int index, const glm::vec3& position) {
    if (index < 0 || index >= positionCount()) throw std::out_of_range("line point index out of range");
    positions_[static_cast<std::size_t>(index)] = position;
}

glm::vec3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) throw std::out_of_range("line point index out of range");
    return positions_[static_cast<std::size_t>(index)];
}

void LineRenderer::BuildGeometry(const ViewInfo& view, std::vector<ImmediateVertex>& out) const {
    std::vector<glm::vec3> points;
    points.reserve(positions_.size() + 1);
    if (useWorldSpace) {
        points = positions_;
    } else {
        const glm::mat4 model = transform()->localToWorldMatrix();
        for (const auto& p : positions_) points.push_back(glm::vec3(model * glm::vec4(p, 1.0f)));
    }
    // The closing copy adds the last segment. Two points already share their only possible
    // segment, so they stay an open line.
    if (loop && points.size() > 2) points.push_back(points.front());
    const std::size_t n = points.size();
    if (n < 2) return;

    std::vector<float> along(n, 0.0f);
    for (std::size_t i = 1; i < n; ++i) along[i] = along[i - 1] + glm::length(points[i] - points[i - 1]);
    // When all points coincide the length is 0; dividing by 1 instead gives t = 0 throughout.
    const float total = along.back() > 0.0f ? along.back() : 1.0f;

    // Each point gets a left and a right edge vertex, across the line and across the view.
    std::vector<ImmediateVertex> left(n), right(n);
    glm::vec3 lastSide = view.up;
    for (std::size_t i = 0; i < n; ++i) {
        glm::vec3 tangent;
        if (loop && n > 2 && (i == 0 || i == n - 1)) {
            // Index n - 1 holds the copy of the first point, so n - 2 is the last real one. Both
            // ends of the loop get this same tangent, which makes the edges meet at the seam.
            tangent = points[1] - points[n - 2];
        } else {
            tangent = points[std::min(i + 1, n - 1)] - points[i == 0 ? 0 : i - 1];
        }
        const glm::vec3 toViewer = view.orthographic ? -view.forward : view.position - points[i];
        glm::vec3 side = glm::cross(tangent, toViewer);
        const float length = glm::length(side);
        side = length > 1e-8f ? side / length : lastSide;  // seen end-on: keep the previous direction
        lastSide = side;
        // Points at x = 0, 1 and 4 give the middle one t = 0.25; with widths from 0.1 to 0.5 its
        // half width is 0.1.
        const float t = along[i] / total;
        const float halfWidth = 0.5f * (startWidth + (endWidth - startWidth) * t);
        const glm::vec4 color = startColor + (endColor - startColor) * t;
        left[i] = ImmediateVertex{points[i] + side * halfWidth, glm::vec2(t, 1.0f), color};
        right[i] = ImmediateVertex{points[i] - side * halfWidth, glm::vec2(t, 0.0f), color};
    }
    for (std::size_t i = 0; i + 1 < n; ++i) {
        out.insert(out.end(), {left[i], left[i + 1], right[i + 1], left[i], right[i + 1], right[i]});
    }
}

}  // namespace Engine
