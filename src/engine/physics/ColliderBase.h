#pragma once
// Base of every physics volume, of the 3D kind (Collider) and of the plane scenes' kind
// (Collider2D). A volume takes part while it is enabled and its object is active; its shape and
// pose follow the component's fields and its object's transform at every physics step and before
// every query. A volume on an object with a Rigidbody (its first volume) is that body's shape;
// any other volume moves with its transform and, under a body, counts as part of that body.
#include <cstdint>
#include <memory>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

namespace Engine {

class Rigidbody;

namespace detail {
struct BuiltShape;
struct ColliderState;
}  // namespace detail

// What decides a volume's shape; any change rebuilds it.
struct ShapeKey {
    int kind = 0;
    glm::vec4 size{0.0f};
    const void* mesh = nullptr;
    std::uint64_t meshVersion = 0;
    glm::vec3 scale{1.0f};
    glm::vec3 center{0.0f};  // a moved centre puts the volume in again, at its new place
    bool operator==(const ShapeKey&) const = default;
};

class ColliderBase : public Component {
public:
    ColliderBase();
    ~ColliderBase() override;

    bool isTrigger = false;

    // The enabled body this volume belongs to (on its object or above it), or nullptr.
    Rigidbody* attachedRigidbody() const;
    // World-space box around the volume as of the last physics step or query.
    Bounds bounds() const;
    virtual bool is2D() const = 0;

    // For the physics world: the shape's parameters (scale left out), the shape itself for a world
    // scale, and its centre in the object's local space.
    virtual ShapeKey Key() const = 0;
    virtual std::unique_ptr<detail::BuiltShape> BuildShape(const glm::vec3& scale) const = 0;
    virtual glm::vec3 LocalCenter() const = 0;
    detail::ColliderState& state() const { return *state_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::unique_ptr<detail::ColliderState> state_;
};

}  // namespace Engine
