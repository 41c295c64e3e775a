#pragma once
// A fixed triangle mesh (level geometry). It does not move with a dynamic body: on an object with
// a Rigidbody it still stands where its transform puts it. The mesh is read when the collider is
// built and again whenever its version changes.
#include <memory>

#include "engine/physics/Collider.h"
#include "engine/render/Mesh.h"

namespace Engine {

class MeshCollider : public Collider {
public:
    std::shared_ptr<Mesh> sharedMesh;

    ShapeKey Key() const override;
    std::unique_ptr<detail::BuiltShape> BuildShape(const glm::vec3& scale) const override;
};

}  // namespace Engine
