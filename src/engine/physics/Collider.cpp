/*
 * Connects collider components to the physics world and creates their Bullet shapes. Enabling
 * joins the current world; disabling or destruction leaves the world recorded in the state, whose
 * physics pointer doubles as the mark of being registered. Box, sphere and capsule differ only in
 * Key, which holds the fields their shape depends on, and BuildShape, which applies the scale.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/BulletParts.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace Engine {
namespace {

// Counting starts at 1, apart from the state's default of 0. Being atomic, it gives distinct ids
// even to colliders constructed on different threads.
std::atomic<std::uint64_t> nextColliderId{1};

// Bullet's shapes cannot be flat; a volume keeps at least this half size.
constexpr float kMinHalf = 1e-3f;

glm::vec3 Abs(const glm::vec3& v) { return glm::abs(v); }
float MaxOf(const glm::vec3& v) { return std::max({v.x, v.y, v.z}); }

// Takes ownership of the raw shape pointer.
std::unique_ptr<detail::BuiltShape> Built(btCollisionShape* shape, float minExtent) {
    auto built = std::make_unique<detail::BuiltShape>();
    built->shape.reset(shape);
    built->minExtent = minExtent;
    return built;
}

}  // namespace

ColliderBase::ColliderBase() : state_(std::make_unique<detail::ColliderState>()) { state_->id = nextColliderId++; }

// A collider that is still registered has to leave before its state is freed.
ColliderBase::~ColliderBase() {
    if (state_->physics) state_->physics->Leave(*this, false);
}

// Without a current world the collider stays unregistered, and the queries below fall back to its
// transform.
void ColliderBase::OnEnable() {
    if (PhysicsWorld* physics = PhysicsWorld::Current()) physics->Join(*this);
}

// Uses the world that was joined, which need not be the current one any more.
void ColliderBase::OnDisable() {
    if (state_->physics) state_->physics->Leave(*this, true);
}

// While registered, the recorded body is the answer, even when it is null. Otherwise the nearest
// active body on this object or its parents is looked up.
Rigidbody* ColliderBase::attachedRigidbody() const {
    if (state_->physics) return state_->body;
    for (const Transform* t = transform(); t; t = t->parent()) {
        if (Rigidbody* body = t->gameObject()->GetComponent<Rigidbody>(); body && body->isActiveAndEnabled()) return body;
    }
    return nullptr;
}

Bounds ColliderBase::bounds() const {
    const detail::ColliderState& s = *state_;
    btVector3 lo(0, 0, 0);
    btVector3 hi(0, 0, 0);
    // A body's primary shape is measured at the body's transform, a separate object at its own.
    // With neither in a space, the result is a box of zero size at the collider's centre.
    if (s.primary && s.body && s.body->state().space) {
        const btRigidBody& body = *s.body->state().body;
        body.getCollisionShape()->getAabb(body.getWorldTransform(), lo, hi);
    } else if (s.object && s.space) {
        s.object->getCollisionShape()->getAabb(s.object->getWorldTransform(), lo, hi);
    } else {
        const glm::vec3 c = transform()->TransformPoint(LocalCenter());
        return Bounds{c, glm::vec3(0.0f)};
    }
    const glm::vec3 a = detail::ToGlm(lo);
    const glm::vec3 b = detail::ToGlm(hi);
    // Corners become centre and half size: (0,0,0) and (2,4,6) give (1,2,3) for both.
    return Bounds{(a + b) * 0.5f, (b - a) * 0.5f};
}

// The leading number separates the shape kinds (box 1, sphere 2, capsule 3), so equal dimensions
// of different kinds do not match. A new field that BuildShape reads belongs in the key as well.
ShapeKey BoxCollider::Key() const { return {1, glm::vec4(size, 0.0f)}; }

std::unique_ptr<detail::BuiltShape> BoxCollider::BuildShape(const glm::vec3& scale) const {
    // Abs makes mirrored scales usable: size (2,1,1) with scale (1,-3,1) gives halves (1,1.5,0.5).
    const glm::vec3 half = glm::max(Abs(size * scale) * 0.5f, glm::vec3(kMinHalf));
    return Built(new btBoxShape(detail::ToBt(half)), std::min({half.x, half.y, half.z}));
}

ShapeKey SphereCollider::Key() const { return {2, glm::vec4(radius, 0.0f, 0.0f, 0.0f)}; }

std::unique_ptr<detail::BuiltShape> SphereCollider::BuildShape(const glm::vec3& scale) const {
    // A sphere cannot stretch, so the largest axis scale counts: radius 0.5 under scale (1,2,1)
    // becomes 1.
    const float r = std::max(std::abs(radius) * MaxOf(Abs(scale)), kMinHalf);
    return Built(new btSphereShape(r), r);
}

ShapeKey CapsuleCollider::Key() const {
    return {3, glm::vec4(radius, height, static_cast<float>(direction), 0.0f)};
}

std::unique_ptr<detail::BuiltShape> CapsuleCollider::BuildShape(const glm::vec3& scale) const {
    const glm::vec3 s = Abs(scale);
    const int axis = std::clamp(direction, 0, 2);
    const float along = s[axis];
    // The two axes across the capsule share one radius, so the larger scale wins.
    const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    const float r = std::max(std::abs(radius) * across, kMinHalf);
    // Bullet's capsule height leaves out the round caps. Height 2 with radius 0.5 leaves a
    // cylinder of 1; height 0.8 would go negative, is held at 0 and yields a sphere.
    const float cylinder = std::max(std::abs(height) * along - 2.0f * r, 0.0f);
    btCollisionShape* shape = axis == 0   ? static_cast<btCollisionShape*>(new btCapsuleShapeX(r, cylinder))
                              : axis == 1 ? static_cast<btCollisionShape*>(new btCapsuleShape(r, cylinder))
                                          : static_cast<btCollisionShape*>(new btCapsuleShapeZ(r, cylinder));
    return Built(shape, r);
}

}  // namespace Engine
