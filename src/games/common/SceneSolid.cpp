/*
 * Creates an object, places it and gives it a renderer that receives the passed mesh and material
 * pointers.
 */
#include "games/common/SceneSolid.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace Spatium {

Engine::GameObject* Solid(const std::string& name, std::shared_ptr<Engine::Mesh> mesh,
                          std::shared_ptr<Engine::Material> material, const glm::vec3& position,
                          Engine::Transform* parent) {
    Engine::GameObject* object = Engine::GameObject::Create(name, parent);
    // The position is relative to parent; without a parent it is the world position.
    object->transform()->SetLocalPosition(position);
    object->AddComponent<Engine::MeshRenderer>(std::move(mesh), std::move(material));
    return object;
}

}  // namespace Spatium
