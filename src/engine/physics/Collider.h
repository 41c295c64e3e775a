#pragma once
// The 3D volumes: box, sphere and capsule (and MeshCollider in its own file). Sizes are in the
// object's local units and grow with its transform's scale.
#include "engine/physics/ColliderBase.h"

namespace Engine {

class Collider : public ColliderBase {
public:
    glm::vec3 center{0.0f};  // in the object's local space

    bool is2D() const final { return false; }
    glm::vec3 LocalCenter() const final { return center; }
};

class BoxCollider : public Collider {
public:
    glm::vec3 size{1.0f};

    ShapeKey Key() const override;
    std::unique_ptr<detail::BuiltShape> BuildShape(const glm::vec3& scale) const override;
};

class SphereCollider : public Collider {
public:
    float radius = 0.5f;

    ShapeKey Key() const override;
    std::unique_ptr<detail::BuiltShape> BuildShape(const glm::vec3& scale) const override;
};

// A cylinder with half spheres at its ends along one local axis; height counts the ends.
class CapsuleCollider : public Collider {
public:
    enum Direction { XAxis = 0, YAxis = 1, ZAxis = 2 };
    float radius = 0.5f;
    float height = 2.0f;
    int direction = YAxis;

    ShapeKey Key() const override;
    std::unique_ptr<detail::BuiltShape> BuildShape(const glm::vec3& scale) const override;
};

}  // namespace Engine
