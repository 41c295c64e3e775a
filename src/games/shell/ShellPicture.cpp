/*
 * Builds a small still scene under a temporary root object, renders it to a texture with
 * ModelPreview and removes the scene again. Each object is placed under that root, since the root
 * is all the preview is given to draw.
 */
#include "games/shell/ShellPicture.h"

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelPreview.h"
#include "engine/render/Primitives.h"
#include "engine/render/Texture.h"
#include "games/shell/ShellMeshes.h"

namespace Spatium {

std::shared_ptr<Engine::Texture2D> RenderShellPicture(int size) {
    using Engine::GameObject;
    using Engine::Material;
    GameObject* root = GameObject::Create("ShellPicture");
    const auto place = [root](const char* name, std::shared_ptr<Engine::Mesh> mesh, std::shared_ptr<Material> material,
                              const glm::vec3& at) {
        return Engine::Solid(name, std::move(mesh), std::move(material), at, root->transform())
            ->GetComponent<Engine::MeshRenderer>();
    };
    // The scene's colours: green felt, walnut shells, a hazelnut.
    place("Felt", Engine::Primitives::Box({2.1f, 0.06f, 1.0f}), Material::Lit({0.1f, 0.36f, 0.24f, 1.0f}, "Felt"),
          {0.0f, -0.03f, 0.0f});
    auto shell = Material::Lit({0.62f, 0.4f, 0.22f, 1.0f}, "Shell");
    shell->specular = 0.45f;
    // The dome is a single layer open at the bottom, so both sides must be drawn for the inside of
    // the lifted shell to show.
    shell->doubleSided = true;
    const auto shellMesh = ShellMeshes::Shell();
    place("Left", shellMesh, shell, {-0.7f, 0.0f, 0.0f});
    place("Right", shellMesh, shell, {0.7f, 0.0f, 0.0f});
    place("Lifted", shellMesh, shell, {0.0f, 0.32f, 0.0f});
    auto* nut = place("Nut", ShellMeshes::Nut(0.1f), Material::Lit({0.55f, 0.32f, 0.14f, 1.0f}, "NutBody"),
                      {0.0f, 0.0f, 0.0f});
    // The nut's mesh has two sub-meshes: the material given above is for the body, this second one
    // for the base.
    nut->materials.push_back(Material::Lit({0.86f, 0.72f, 0.5f, 1.0f}, "NutBase"));
    // From the player's seat, a little above the table.
    auto picture = Engine::ModelPreview::Render(*root, size, {0.28f, 0.36f, 0.3f, 1.0f}, {0.0f, 0.6f, -1.0f});
    // The objects were needed for the rendering alone; without this they would stay in the running
    // world.
    GameObject::Destroy(root);
    return picture;
}

}  // namespace Spatium
