#pragma once
// A polyline drawn as a strip that always faces the camera. The width runs from startWidth at the
// first point to endWidth at the last (by length along the line), and so does the colour.
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/render/ImmediateVertex.h"
#include "engine/render/Material.h"

namespace Engine {

class LineRenderer : public Component {
public:
    int positionCount() const { return static_cast<int>(positions_.size()); }
    // Grows with copies of the last point (or the origin), or drops points from the end.
    void SetPositionCount(int count);
    // Throws std::out_of_range for an index outside the points.
    void SetPosition(int index, const glm::vec3& position);
    glm::vec3 GetPosition(int index) const;
    void SetPositions(std::vector<glm::vec3> positions) { positions_ = std::move(positions); }
    const std::vector<glm::vec3>& positions() const { return positions_; }

    // Appends two triangles per segment, facing the viewer; nothing for fewer than two points.
    void BuildGeometry(const ViewInfo& view, std::vector<ImmediateVertex>& out) const;

    float startWidth = 0.1f;
    float endWidth = 0.1f;
    glm::vec4 startColor{1.0f};
    glm::vec4 endColor{1.0f};
    std::shared_ptr<Material> material;
    bool useWorldSpace = true;  // false: points are local to the object's transform
    bool loop = false;          // joins the last point back to the first

private:
    std::vector<glm::vec3> positions_;
};

}  // namespace Engine
