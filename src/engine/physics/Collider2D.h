#pragma once
// The plane scenes' volumes. They live in the XY plane (z and turns about X and Y are ignored) and
// meet only volumes of their own kind: a plane scene and a 3D scene never see each other's contacts.
#include "engine/physics/ColliderBase.h"

namespace Engine {

class Collider2D : public ColliderBase {
public:
    glm::vec2 offset{0.0f};  // in the object's local XY

    bool is2D() const final { return true; }
    glm::vec3 LocalCenter() const final { return {offset, 0.0f}; }
};

class BoxCollider2D : public Collider2D {
public:
    glm::vec2 size{1.0f};

    ShapeKey Key() const override;
    std::unique_ptr<detail::BuiltShape> BuildShape(const glm::vec3& scale) const override;
};

class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;

    ShapeKey Key() const override;
    std::unique_ptr<detail::BuiltShape> BuildShape(const glm::vec3& scale) const override;
};

// A rectangle with round ends: size is the whole outline, the ends round off the longer side's
// direction (Vertical: top and bottom).
class CapsuleCollider2D : public Collider2D {
public:
    enum class Direction { Vertical, Horizontal };
    glm::vec2 size{0.5f, 1.0f};
    Direction direction = Direction::Vertical;

    ShapeKey Key() const override;
    std::unique_ptr<detail::BuiltShape> BuildShape(const glm::vec3& scale) const override;
};

}  // namespace Engine
