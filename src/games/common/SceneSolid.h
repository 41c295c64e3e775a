#pragma once
// The games' procedural scenes are built from plain drawn objects: one mesh, one material, placed.
#include <memory>
#include <string>

#include <glm/glm.hpp>

namespace Engine {
class GameObject;
class Material;
class Mesh;
class Transform;
}  // namespace Engine

namespace Spatium {

// An object named `name` at `position` (local to parent, when given) drawing the mesh.
Engine::GameObject* Solid(const std::string& name, std::shared_ptr<Engine::Mesh> mesh,
                          std::shared_ptr<Engine::Material> material, const glm::vec3& position,
                          Engine::Transform* parent = nullptr);

}  // namespace Spatium
