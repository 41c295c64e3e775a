#include "engine/render/MeshRenderer.h"

#include <cmath>

#include "engine/core/Transform.h"

namespace Engine {

const std::shared_ptr<Material>& MeshRenderer::material() const {
    static const std::shared_ptr<Material> none;
    return materials.empty() ? none : materials.front();
}

void MeshRenderer::SetMaterial(std::shared_ptr<Material> value) {
    if (materials.empty()) materials.resize(1);
    materials.front() = std::move(value);
}

Bounds MeshRenderer::WorldBounds() const {
    const glm::mat4 model = transform()->localToWorldMatrix();
    if (!mesh) return Bounds{glm::vec3(model[3]), glm::vec3(0.0f)};
    const Bounds& local = mesh->bounds();
    Bounds out;
    out.center = glm::vec3(model * glm::vec4(local.center, 1.0f));
    // Extents of a transformed box: the absolute matrix applied to the local extents.
    for (int row = 0; row < 3; ++row) {
        out.extents[row] = std::abs(model[0][row]) * local.extents.x + std::abs(model[1][row]) * local.extents.y +
                           std::abs(model[2][row]) * local.extents.z;
    }
    return out;
}

}  // namespace Engine
