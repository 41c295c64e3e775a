#pragma once
// Draws a mesh at its object's transform: sub-mesh i with material slot i. A sub-mesh without a
// slot is not drawn; an empty slot draws with the default white lit material.
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace Engine {

class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material)
        : mesh(std::move(mesh)), materials{std::move(material)} {}

    // The first slot (what most objects have).
    const std::shared_ptr<Material>& material() const;
    void SetMaterial(std::shared_ptr<Material> value);

    // World-space box around the mesh (an empty box at the position without a mesh).
    Bounds WorldBounds() const;

    std::shared_ptr<Mesh> mesh;
    std::vector<std::shared_ptr<Material>> materials;
};

// The plain drawn object procedural scenes are built from: one mesh, one material, named `name`,
// at `position` (local to parent, when given).
GameObject* Solid(const std::string& name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material,
                  const glm::vec3& position = glm::vec3(0.0f), Transform* parent = nullptr);

}  // namespace Engine
