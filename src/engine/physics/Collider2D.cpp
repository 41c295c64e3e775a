/*
 * Builds the Bullet shapes of the plane volumes from their fields and the X and Y of a world
 * scale. Each Key holds the unscaled fields its BuildShape reads, so an edited size gives a
 * different key. Signs of size and scale are dropped, and tiny results are raised to a floor.
 */
#include "engine/physics/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/BulletParts.h"

namespace Engine {
namespace {

constexpr float kMinHalf = 1e-3f;
// Plane volumes all sit at z = 0; boxes get some depth so round shapes meet them at their middle.
constexpr float kPlaneHalfDepth = 0.5f;

// Takes ownership of the raw shape, so callers pass a fresh one.
std::unique_ptr<detail::BuiltShape> Built(btCollisionShape* shape, float minExtent) {
    auto built = std::make_unique<detail::BuiltShape>();
    built->shape.reset(shape);
    built->minExtent = minExtent;
    return built;
}

}  // namespace

ShapeKey BoxCollider2D::Key() const { return {11, glm::vec4(size, 0.0f, 0.0f)}; }

std::unique_ptr<detail::BuiltShape> BoxCollider2D::BuildShape(const glm::vec3& scale) const {
    const glm::vec2 half = glm::max(glm::abs(size * glm::vec2(scale)) * 0.5f, glm::vec2(kMinHalf));
    return Built(new btBoxShape(btVector3(half.x, half.y, kPlaneHalfDepth)), std::min(half.x, half.y));
}

ShapeKey CircleCollider2D::Key() const { return {12, glm::vec4(radius, 0.0f, 0.0f, 0.0f)}; }

std::unique_ptr<detail::BuiltShape> CircleCollider2D::BuildShape(const glm::vec3& scale) const {
    // The larger scale wins so the circle stays round: radius 0.5 under scale (2, 3) gives 1.5.
    const float r = std::max(std::abs(radius) * std::max(std::abs(scale.x), std::abs(scale.y)), kMinHalf);
    return Built(new btSphereShape(r), r);
}

ShapeKey CapsuleCollider2D::Key() const {
    return {13, glm::vec4(size, direction == Direction::Vertical ? 0.0f : 1.0f, 0.0f)};
}

std::unique_ptr<detail::BuiltShape> CapsuleCollider2D::BuildShape(const glm::vec3& scale) const {
    const glm::vec2 s = glm::max(glm::abs(size * glm::vec2(scale)), glm::vec2(2.0f * kMinHalf));
    if (direction == Direction::Vertical) {
        const float r = s.x * 0.5f;
        // Bullet wants the distance between the end centres, not the whole height: 0.5 by 1.0
        // gives radius 0.25 and length 0.5.
        return Built(new btCapsuleShape(r, std::max(s.y - 2.0f * r, 0.0f)), r);
    }
    const float r = s.y * 0.5f;
    return Built(new btCapsuleShapeX(r, std::max(s.x - 2.0f * r, 0.0f)), r);
}

}  // namespace Engine
