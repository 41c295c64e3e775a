#pragma once
// Inside the physics layer only: the Bullet objects behind the components, and conversions.
// Bullet's headers come in as system headers (they do not build clean under our warnings).
#include <memory>
#include <optional>
#include <vector>

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/ColliderBase.h"

namespace Engine {

class PhysicsWorld;
class Rigidbody;

namespace detail {

inline btVector3 ToBt(const glm::vec3& v) { return {v.x, v.y, v.z}; }
inline glm::vec3 ToGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
inline glm::quat ToGlm(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }

// A shape and whatever it reads from (a triangle mesh's arrays).
struct BuiltShape {
    virtual ~BuiltShape() = default;
    std::unique_ptr<btCollisionShape> shape;
    float minExtent = 0.0f;  // smallest half size, for the fast-motion sweep of dynamic bodies
};

class Space;

struct ColliderState {
    PhysicsWorld* physics = nullptr;  // set while registered
    std::uint64_t id = 0;  // creation order: fixes the order of callbacks
    std::unique_ptr<BuiltShape> shape;
    ShapeKey key;
    bool built = false;
    // Its own object when it is not a body's shape.
    std::unique_ptr<btCollisionObject> object;
    Space* space = nullptr;  // where that object is, while it is in a space
    Rigidbody* body = nullptr;
    bool primary = false;  // the body's shape
    const Transform* parent = nullptr;  // when bound: a new parent may bring a different body
    bool trigger = false;  // as the object in the space has it
    int layer = 0;
    glm::vec3 lastPosition{0.0f};
    glm::quat lastRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

struct BodyState {
    BodyState();
    PhysicsWorld* physics = nullptr;
    btDefaultMotionState motion;
    btEmptyShape empty;
    std::unique_ptr<btRigidBody> body;
    ColliderBase* primary = nullptr;
    Space* space = nullptr;  // while in a space
    bool plane = false;
    // The component's fields as the body has them.
    float mass = 1.0f;
    bool kinematic = false;
    bool gravity = true;
    std::uint32_t constraints = 0;
    float drag = -1.0f;
    float angularDrag = -1.0f;
    std::optional<glm::vec3> movePosition;
    std::optional<glm::quat> moveRotation;
    glm::vec3 lastPosition{0.0f};
    glm::quat lastRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 impactVelocity{0.0f};  // at the start of the last step, before contacts changed it
};

// One Bullet world: the 3D one, or the plane scenes' one.
class Space {
public:
    Space(PhysicsWorld& physics, bool plane);
    ~Space();
    Space(const Space&) = delete;
    Space& operator=(const Space&) = delete;

    btDiscreteDynamicsWorld& world() { return *world_; }
    btCollisionDispatcher& dispatcher() { return *dispatcher_; }
    bool plane() const { return plane_; }
    int objectCount() const { return world_->getNumCollisionObjects(); }

private:
    struct Filter : btOverlapFilterCallback {
        PhysicsWorld* physics = nullptr;
        bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
    };

    bool plane_;
    Filter filter_;
    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
};

inline ColliderBase* ColliderOf(const btCollisionObject* object) {
    return object ? static_cast<ColliderBase*>(object->getUserPointer()) : nullptr;
}

}  // namespace detail
}  // namespace Engine
