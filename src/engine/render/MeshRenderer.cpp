/*
 * Connects a mesh and its material slots to an object's transform, and builds ready-made objects
 * that carry such a renderer.
 */
#include "engine/render/MeshRenderer.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Engine {

const std::shared_ptr<Material>& MeshRenderer::material() const {
    // Static, so that the returned reference stays valid when there are no slots.
    static const std::shared_ptr<Material> none;
    return materials.empty() ? none : materials.front();
}

void MeshRenderer::SetMaterial(std::shared_ptr<Material> value) {
    // Existing further slots are kept; only the first is replaced.
    if (materials.empty()) materials.resize(1);
    materials.front() = std::move(value);
}

Bounds MeshRenderer::WorldBounds() const {
    const glm::mat4 model = transform()->localToWorldMatrix();
    // Column 3 of the matrix is the object's world position.
    if (!mesh) return Bounds{glm::vec3(model[3]), glm::vec3(0.0f)};
    return mesh->bounds().Transformed(model);
}

GameObject* Solid(const std::string& name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material,
                  const glm::vec3& position, Transform* parent) {
    GameObject* object = GameObject::Create(name, parent);
    object->transform()->SetLocalPosition(position);
    object->AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
    return object;
}

}  // namespace Engine
