/*
 * Keeps Bullet's objects in step with the engine's volumes and bodies, in one space for 3D and one
 * for the plane, each made when first needed. Components join and leave; Prepare then binds
 * volumes to bodies, rebuilds what changed and carries transforms into Bullet. Step runs Prepare,
 * simulates, writes poses back and passes the contacts found to contacts_; queries call Sync,
 * which prepares without simulating. Most changes work by Detach, which takes an object out of its
 * space, and the same Prepare attaches it again with new settings. A null space pointer in the
 * state therefore means "to be attached".
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/BulletParts.h"
#include "engine/physics/Rigidbody.h"

namespace Engine {

using detail::ToBt;
using detail::ToGlm;

namespace {

// Volumes closer than this count as touching for collision callbacks (resting contacts hover
// around zero); trigger volumes must really overlap.
constexpr float kContactOffset = 0.01f;
// Bullet takes a mass of zero as immovable, so a dynamic body keeps at least this much.
constexpr float kMinMass = 1e-6f;

// Tells a transform changed from outside from one that merely carries rounding. Callers store the
// last pose only when this is true, so tiny moves add up until they pass the limit.
bool Moved(const glm::vec3& p, const glm::quat& q, const glm::vec3& lastP, const glm::quat& lastQ) {
    const glm::vec3 d = p - lastP;
    if (std::abs(d.x) > 1e-6f || std::abs(d.y) > 1e-6f || std::abs(d.z) > 1e-6f) return true;
    // A quaternion and its negative are the same turn, hence the absolute value. The limit lets
    // turns under about 0.05 degrees pass as unmoved.
    return std::abs(glm::dot(q, lastQ)) < 1.0f - 1e-7f;
}

// Turn about Z of a rotation, as the plane volumes see it.
float PlaneAngle(const glm::quat& q) {
    // Follows where the X axis points within the XY plane: a turn of 30 degrees about Z gives
    // (0.87, 0.5) and so 30 degrees back, in radians.
    const glm::vec3 x = q * glm::vec3(1.0f, 0.0f, 0.0f);
    return std::atan2(x.y, x.x);
}

glm::vec2 Turn(const glm::vec2& v, float angle) {
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}

// Where Bullet keeps a volume: at its centre, with its object's rotation (plane: the turn about Z).
// The transform's world matrix may be handed in when it is at hand already.
btTransform PoseOf(const ColliderBase* collider, const Transform& t, bool plane, const glm::mat4* world = nullptr) {
    const glm::vec3 local = collider ? collider->LocalCenter() : glm::vec3(0.0f);
    const glm::mat4 m = world ? *world : t.localToWorldMatrix();
    // The pose carries no scale, because the shape is already built with it; the matrix applies
    // scale only to the centre's offset.
    if (!plane) return btTransform(ToBt(t.rotation()), ToBt(glm::vec3(m * glm::vec4(local, 1.0f))));
    const float angle = PlaneAngle(t.rotation());
    const glm::vec3 p(m[3]);
    const glm::vec2 offset = Turn(glm::vec2(local) * glm::vec2(t.lossyScale()), angle);
    // Depth is set to zero, so plane volumes at different Z still meet.
    return btTransform(btQuaternion(btVector3(0, 0, 1), angle), btVector3(p.x + offset.x, p.y + offset.y, 0.0f));
}

// A body's damping per second from a drag that takes v *= 1 / (1 + drag * dt) each fixed step.
float Damping(float drag) {
    if (drag <= 0.0f) return 0.0f;
    const float dt = Time::kFixedDeltaTime;
    // Bullet multiplies velocity by (1 - damping)^dt each step, so this solves for the damping
    // that gives 1 / (1 + drag * dt). With drag 1 and dt 0.02 it is 1 - 1.02^-50, about 0.63, and
    // 0.37^0.02 is again about 0.98.
    return std::clamp(1.0f - std::pow(1.0f + drag * dt, -1.0f / dt), 0.0f, 1.0f);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Spaces

namespace detail {

Space::Space(PhysicsWorld& physics, bool plane) : plane_(plane) {
    filter_.physics = &physics;
    config_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
    // This callback replaces Bullet's own group and mask test, so ShouldMeet alone decides which
    // pairs are formed.
    world_->getPairCache()->setOverlapFilterCallback(&filter_);
    // Reads the present gravity, so a space made after SetGravity starts with the right one.
    const glm::vec3 g = physics.gravity();
    world_->setGravity(plane ? btVector3(g.x, g.y, 0.0f) : ToBt(g));
}

Space::~Space() {
    // Components leave before the physics world goes; anything left is only unhooked here.
    for (int i = world_->getNumCollisionObjects() - 1; i >= 0; --i) {
        // Counts down because a removal shrinks the array and moves its last entry into the gap.
        world_->removeCollisionObject(world_->getCollisionObjectArray()[i]);
    }
}

bool Space::Filter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
    const ColliderBase* ca = ColliderOf(static_cast<btCollisionObject*>(a->m_clientObject));
    const ColliderBase* cb = ColliderOf(static_cast<btCollisionObject*>(b->m_clientObject));
    // A body without a volume carries a null pointer and so meets nothing.
    return ca && cb && physics->ShouldMeet(*ca, *cb);
}

}  // namespace detail

// ---------------------------------------------------------------------------------------------
// World

PhysicsWorld::PhysicsWorld(World& world) : world_(world), contacts_(world) {
    // All bits set: at first each layer meets all layers, itself included.
    layerMasks_.fill(0xFFFFFFFFu);
    stepHook_ = world.onPhysicsStep.Subscribe([this] { Step(Time::fixedDeltaTime()); });
}

// Takes the objects out while the spaces still exist and clears the back pointers, so a later
// Leave finds nothing to do.
PhysicsWorld::~PhysicsWorld() {
    for (ColliderBase* c : colliders_) {
        Detach(*c);
        c->state().physics = nullptr;
    }
    for (Rigidbody* b : bodies_) {
        Detach(*b);
        b->state().physics = nullptr;
    }
}

PhysicsWorld* PhysicsWorld::Current() {
    World* world = World::Current();
    return world ? &world->Subsystem<PhysicsWorld>() : nullptr;
}

detail::Space& PhysicsWorld::space(bool plane) {
    std::unique_ptr<detail::Space>& s = plane ? plane_ : space3D_;
    if (!s) s = std::make_unique<detail::Space>(*this, plane);
    return *s;
}

void PhysicsWorld::SetGravity(const glm::vec3& gravity) {
    gravity_ = gravity;
    if (space3D_) space3D_->world().setGravity(ToBt(gravity));
    if (plane_) plane_->world().setGravity(btVector3(gravity.x, gravity.y, 0.0f));
}

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) {
        throw std::invalid_argument("Layer numbers must be between 0 and 31");
    }
    // Both directions are written so that one lookup is enough later. Ignoring layers 3 and 5
    // clears bit 5 in mask 3 and bit 3 in mask 5.
    auto set = [&](int a, int b) {
        if (ignore) layerMasks_[a] &= ~(1u << b);
        else layerMasks_[a] |= 1u << b;
    };
    set(layerA, layerB);
    set(layerB, layerA);
    matrixChanged_ = true;
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const {
    if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) {
        throw std::invalid_argument("Layer numbers must be between 0 and 31");
    }
    return (layerMasks_[layerA] & (1u << layerB)) == 0;
}

// True for the one volume that gives a body its shape, while that body is in a space and not
// kinematic. A body's other volumes are kinematic objects of their own and do not count.
bool PhysicsWorld::IsDynamic(const ColliderBase& collider) {
    const detail::ColliderState& s = collider.state();
    return s.primary && s.body && !s.body->state().kinematic && s.body->state().space;
}

bool PhysicsWorld::ShouldMeet(const ColliderBase& a, const ColliderBase& b) const {
    const detail::ColliderState& sa = a.state();
    const detail::ColliderState& sb = b.state();
    // Volumes of one body never meet each other. Two volumes without a body both hold null here,
    // which must not count as the same body.
    if (sa.body && sa.body == sb.body) return false;
    if ((layerMasks_[sa.layer & 31] & (1u << (sb.layer & 31))) == 0) return false;
    // Two volumes that nothing moves by physics only matter when one of them is a trigger.
    return sa.trigger || sb.trigger || IsDynamic(a) || IsDynamic(b);
}

// ---------------------------------------------------------------------------------------------
// Joining and leaving

void PhysicsWorld::Join(ColliderBase& collider) {
    // A volume already joined is left alone, so it cannot stand in the list twice.
    if (collider.state().physics) return;
    collider.state().physics = this;
    colliders_.push_back(&collider);
    bindingsDirty_ = true;
}

void PhysicsWorld::Leave(ColliderBase& collider, bool tellExits) {
    detail::ColliderState& s = collider.state();
    if (s.physics != this) return;
    // Must come before the fields are cleared, since Detach needs the binding to find the body
    // that carries this shape.
    Detach(collider);
    // The body must not keep pointing at a volume that leaves; the next Rebind looks for another.
    if (s.primary && s.body) s.body->state().primary = nullptr;
    s.physics = nullptr;
    s.body = nullptr;
    s.primary = false;
    std::erase(colliders_, &collider);
    bindingsDirty_ = true;
    // Last: the exits may run callbacks that come back here.
    contacts_.EndContactsOf(collider, tellExits);
}

void PhysicsWorld::Join(Rigidbody& body) {
    if (body.state().physics) return;
    body.state().physics = this;
    bodies_.push_back(&body);
    bindingsDirty_ = true;
}

// Volumes bound to the body are taken out as well, since their flags depend on having one. The
// next Rebind may bind them to a body higher up, or they return as static.
void PhysicsWorld::Leave(Rigidbody& body) {
    detail::BodyState& bs = body.state();
    if (bs.physics != this) return;
    Detach(body);
    for (ColliderBase* c : colliders_) {
        detail::ColliderState& s = c->state();
        if (s.body != &body) continue;
        Detach(*c);
        s.body = nullptr;
        s.primary = false;
    }
    bs.primary = nullptr;
    bs.physics = nullptr;
    std::erase(bodies_, &body);
    bindingsDirty_ = true;
}

// ---------------------------------------------------------------------------------------------
// Bullet objects

void PhysicsWorld::Detach(ColliderBase& collider) {
    detail::ColliderState& s = collider.state();
    // A primary volume has no object of its own in the space; its shape hangs on the body, so the
    // body goes out instead.
    if (s.primary && s.body) Detach(*s.body);
    if (s.object && s.space) {
        s.space->world().removeCollisionObject(s.object.get());
        s.space = nullptr;
    }
}

void PhysicsWorld::Detach(Rigidbody& body) {
    detail::BodyState& bs = body.state();
    if (!bs.space) return;
    bs.space->world().removeRigidBody(bs.body.get());
    bs.space = nullptr;
}

void PhysicsWorld::Attach(ColliderBase& collider) {
    detail::ColliderState& s = collider.state();
    detail::Space& space = this->space(collider.is2D());
    // The object survives a Detach and is used again; only its settings are renewed.
    if (!s.object) s.object = std::make_unique<btCollisionObject>();
    btCollisionObject& object = *s.object;
    object.setCollisionShape(s.shape->shape.get());
    object.setUserPointer(&collider);
    // A volume with a body is moved along by its transform, which Bullet calls kinematic; one
    // without is static. Triggers find contacts but push nothing back.
    int flags = s.body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (s.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object.setCollisionFlags(flags);
    // Bullet skips pairs in which both sides sleep, so these objects are kept awake for triggers
    // to be noticed.
    object.forceActivationState(DISABLE_DEACTIVATION);
    const Transform& t = *collider.transform();
    object.setWorldTransform(PoseOf(&collider, t, space.plane()));
    s.lastPosition = t.position();
    s.lastRotation = t.rotation();
    s.space = &space;
    space.world().addCollisionObject(&object);
}

// Writes all settings afresh from the state, because the body may come from another mode or space.
// The primary volume's shape must be built by now, which is why Prepare updates volumes before
// bodies.
void PhysicsWorld::Attach(Rigidbody& rigidbody) {
    detail::BodyState& bs = rigidbody.state();
    detail::Space& space = this->space(bs.plane);
    btRigidBody& body = *bs.body;
    ColliderBase* primary = bs.primary;
    btCollisionShape* shape = primary ? primary->state().shape->shape.get() : &bs.empty;
    body.setCollisionShape(shape);
    // The pointer names the volume, not the body, so contacts and the pair filter read plain
    // objects and bodies alike.
    body.setUserPointer(primary);

    int flags = body.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT |
                                             btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (primary && primary->state().trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (bs.kinematic) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        body.setMassProps(0.0f, btVector3(0, 0, 0));
        // Bullet asks a kinematic body's motion state for its pose and derives a velocity from the
        // change. Dynamic bodies have none, as WriteBack reads their pose directly.
        body.setMotionState(&bs.motion);
        body.forceActivationState(DISABLE_DEACTIVATION);
        body.setCcdMotionThreshold(0.0f);
    } else {
        btVector3 inertia(1, 1, 1);
        // Without a volume there is no shape to compute from, so the inertia stays at (1, 1, 1).
        if (primary) shape->calculateLocalInertia(bs.mass, inertia);
        body.setMassProps(bs.mass, inertia);
        body.setMotionState(nullptr);
        body.forceActivationState(ACTIVE_TAG);
        body.setDeactivationTime(0.0f);
        // Fast bodies are swept between steps so they do not pass through thin walls.
        const float extent = primary ? primary->state().shape->minExtent : 0.0f;
        // An extent of 0.6 gives a threshold of 0.3 and a swept radius of 0.48. Zero, as for a
        // body without a volume, turns the sweep off.
        body.setCcdMotionThreshold(extent * 0.5f);
        body.setCcdSweptSphereRadius(extent * 0.8f);
    }
    // Comes after setMassProps, which marks a body of zero mass as static; a kinematic one must
    // carry only its own flag.
    body.setCollisionFlags(flags);

    const std::uint32_t c = bs.constraints;
    btVector3 linear(c & RigidbodyConstraints::FreezePositionX ? 0.0f : 1.0f,
                     c & RigidbodyConstraints::FreezePositionY ? 0.0f : 1.0f,
                     c & RigidbodyConstraints::FreezePositionZ ? 0.0f : 1.0f);
    btVector3 angular(c & RigidbodyConstraints::FreezeRotationX ? 0.0f : 1.0f,
                      c & RigidbodyConstraints::FreezeRotationY ? 0.0f : 1.0f,
                      c & RigidbodyConstraints::FreezeRotationZ ? 0.0f : 1.0f);
    // Plane bodies move in X and Y and turn about Z only, on top of the constraints asked for.
    if (bs.plane) {
        linear.setZ(0.0f);
        angular.setX(0.0f);
        angular.setY(0.0f);
    }
    body.setLinearFactor(linear);
    body.setAngularFactor(angular);
    body.setDamping(Damping(bs.drag), Damping(bs.angularDrag));

    const Transform& t = *rigidbody.transform();
    const btTransform pose = PoseOf(primary, t, bs.plane);
    body.setWorldTransform(pose);
    // The interpolation pose is set too, so that Bullet sees no motion from wherever the body was
    // before.
    body.setInterpolationWorldTransform(pose);
    bs.motion.setWorldTransform(pose);
    bs.lastPosition = t.position();
    bs.lastRotation = t.rotation();

    // addRigidBody gives the space's gravity to bodies without this flag, so it must be right
    // before the body is added.
    if (bs.gravity) body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    else body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    // Dynamic from here on, so the pair filter lets its contacts through.
    bs.space = &space;
    space.world().addRigidBody(&body);
    // With the flag set the body keeps its former gravity, which may stem from an earlier stay in
    // the space.
    if (!bs.gravity) body.setGravity(btVector3(0, 0, 0));
    // The inertia in world axes depends on the rotation, which was set after the mass.
    body.updateInertiaTensor();
}

// ---------------------------------------------------------------------------------------------
// Sync

void PhysicsWorld::Rebind() {
    bindingsDirty_ = false;
    // A body's shape is the first volume on its own object that can move (not a triangle mesh).
    for (Rigidbody* b : bodies_) {
        ColliderBase* primary = nullptr;
        for (ColliderBase* c : colliders_) {
            if (c->gameObject() == b->gameObject() && !c->IsDestroyRequested() && c->Key().kind != 4) {
                primary = c;
                break;
            }
        }
        detail::BodyState& bs = b->state();
        if (bs.primary != primary) {
            // Still holds the old shape, so it leaves the space before the new primary is noted;
            // UpdateBody attaches it again.
            Detach(*b);
            bs.primary = primary;
        }
    }
    for (ColliderBase* c : colliders_) {
        Rigidbody* body = nullptr;
        // Climbs from the volume's own object to the root and takes the nearest body that has
        // joined this world. A volume on a child thus belongs to its parent's body.
        for (Transform* t = c->transform(); t && !body; t = t->parent()) {
            for (Rigidbody* b : t->gameObject()->GetComponents<Rigidbody>()) {
                if (b->state().physics == this) {
                    body = b;
                    break;
                }
            }
        }
        const bool primary = body && body->state().primary == c;
        detail::ColliderState& s = c->state();
        s.parent = c->transform()->parent();
        if (s.body != body || s.primary != primary) {
            // Uses the old binding, so it must precede the new one. A volume that becomes primary
            // gives up its own object here, because the body now carries its shape.
            Detach(*c);
            s.body = body;
            s.primary = primary;
        }
    }
}

void PhysicsWorld::UpdateCollider(ColliderBase& collider) {
    detail::ColliderState& s = collider.state();
    ShapeKey key = collider.Key();
    key.scale = collider.transform()->lossyScale();
    key.center = collider.LocalCenter();
    // The plane ignores depth, so a change of Z scale must not force a new shape.
    if (collider.is2D()) key.scale.z = 1.0f;
    // The key holds all that the shape is built from, plus the centre. The centre is part of the
    // pose, and Moved, which watches only the transform, would miss a change to it.
    if (!s.built || !(key == s.key)) {
        // Must run before the shape is replaced, as Bullet holds only a plain pointer to it.
        Detach(collider);
        s.shape = collider.BuildShape(key.scale);
        s.key = key;
        s.built = true;
    }
    const int layer = collider.gameObject()->layer();
    if (collider.isTrigger != s.trigger || layer != s.layer) {
        // Pairs are judged when they form, so a new layer or trigger setting needs a fresh start
        // in the space.
        Detach(collider);
        s.trigger = collider.isTrigger;
        s.layer = layer;
    }
    if (s.primary) return;  // moves with its body
    if (!s.space) {
        Attach(collider);
        return;
    }
    const Transform& t = *collider.transform();
    const glm::mat4 m = t.localToWorldMatrix();
    const glm::vec3 p(m[3]);
    const glm::quat q = t.rotation();
    if (!Moved(p, q, s.lastPosition, s.lastRotation)) return;
    s.object->setWorldTransform(PoseOf(&collider, t, s.space->plane(), &m));
    aabbsStale_ = true;
    s.lastPosition = p;
    s.lastRotation = q;
}

void PhysicsWorld::UpdateBody(Rigidbody& rigidbody) {
    detail::BodyState& bs = rigidbody.state();
    btRigidBody& body = *bs.body;
    // The raised value is also the one stored, so a mass of 0 compares equal next time and does
    // not attach the body again each step.
    const float mass = std::max(rigidbody.mass, kMinMass);
    const bool plane = bs.primary && bs.primary->is2D();
    if (rigidbody.isKinematic != bs.kinematic || mass != bs.mass || rigidbody.constraints != bs.constraints ||
        plane != bs.plane) {
        // These settings are applied only in Attach, so the body is taken out here and put back
        // further down.
        Detach(rigidbody);
        bs.kinematic = rigidbody.isKinematic;
        bs.mass = mass;
        bs.constraints = rigidbody.constraints;
        bs.plane = plane;
    }
    if (rigidbody.drag != bs.drag || rigidbody.angularDrag != bs.angularDrag) {
        bs.drag = rigidbody.drag;
        bs.angularDrag = rigidbody.angularDrag;
        body.setDamping(Damping(bs.drag), Damping(bs.angularDrag));
    }
    if (rigidbody.useGravity != bs.gravity) {
        bs.gravity = rigidbody.useGravity;
        if (bs.space) {
            if (bs.gravity) {
                body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
                // A body already in the space gets its gravity directly, since addRigidBody will
                // not run again for it.
                body.setGravity(bs.space->world().getGravity());
            } else {
                body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
                body.setGravity(btVector3(0, 0, 0));
            }
            // A sleeping body would not notice the new gravity, so it is woken.
            body.activate(true);
        }
    }
    if (bs.space && !bs.kinematic) {
        // Frozen axes (and the plane's depth) take no motion, whatever velocity a script set.
        body.setLinearVelocity(body.getLinearVelocity() * body.getLinearFactor());
        body.setAngularVelocity(body.getAngularVelocity() * body.getAngularFactor());
    }
    Transform& t = *rigidbody.transform();
    // Requested moves go into the transform first and are then found below like a script's move.
    // The requests are cleared at once, so each works for one update.
    if (bs.movePosition) t.SetPosition(*bs.movePosition);
    if (bs.moveRotation) t.SetRotation(*bs.moveRotation);
    bs.movePosition.reset();
    bs.moveRotation.reset();
    if (!bs.space) {
        Attach(rigidbody);
        return;
    }
    const glm::vec3 p = t.position();
    const glm::quat q = t.rotation();
    if (!Moved(p, q, bs.lastPosition, bs.lastRotation)) return;
    // A script (or MovePosition) moved it: kinematic bodies sweep there, dynamic ones jump.
    const btTransform pose = PoseOf(bs.primary, t, bs.plane);
    if (bs.kinematic) {
        // The interpolation pose stays behind on purpose: Bullet takes the gap as velocity and
        // pushes or carries what it touches.
        bs.motion.setWorldTransform(pose);
        body.setWorldTransform(pose);
    } else {
        body.setWorldTransform(pose);
        // Both poses are set, so the jump does not count as speed.
        body.setInterpolationWorldTransform(pose);
        body.activate(true);
    }
    aabbsStale_ = true;
    bs.lastPosition = p;
    bs.lastRotation = q;
}

void PhysicsWorld::Sync() {
    Prepare();
    // A step brings every box up to date itself; queries between steps do it here, once.
    if (!aabbsStale_) return;
    aabbsStale_ = false;
    for (detail::Space* space : {space3D_.get(), plane_.get()}) {
        if (space) space->world().updateAabbs();
    }
}

void PhysicsWorld::Prepare() {
    if (matrixChanged_) {
        // Pairs were judged under the old matrix: put everything back in afresh.
        matrixChanged_ = false;
        for (ColliderBase* c : colliders_) Detach(*c);
        for (Rigidbody* b : bodies_) Detach(*b);
    }
    for (const ColliderBase* c : colliders_) {
        // A new parent can mean a new body, so the bindings are looked up again.
        if (c->transform()->parent() != c->state().parent) bindingsDirty_ = true;
    }
    if (bindingsDirty_) Rebind();
    // Copies: exits told below may make volumes leave.
    const std::vector<ColliderBase*> colliders = colliders_;
    for (ColliderBase* c : colliders) {
        // A callback from an earlier pass may have made this volume leave, so its membership is
        // checked again.
        if (c->state().physics != this || !c->IsDestroyRequested()) continue;
        // Destroyed this frame: out of the simulation now, its contacts end now.
        Detach(*c);
        contacts_.EndContactsOf(*c, true);
    }
    const std::vector<Rigidbody*> bodies = bodies_;
    for (Rigidbody* b : bodies) {
        if (b->state().physics == this && b->IsDestroyRequested()) Detach(*b);
    }
    // The exits just told may have added or removed volumes or bodies, which sets the flag once
    // more.
    if (bindingsDirty_) Rebind();
    // Volumes go first: they build the shapes, and may take out a body whose shape changed, for
    // UpdateBody to put back.
    for (ColliderBase* c : colliders_) {
        if (!c->IsDestroyRequested()) UpdateCollider(*c);
    }
    for (Rigidbody* b : bodies_) {
        if (!b->IsDestroyRequested()) UpdateBody(*b);
    }
}

void PhysicsWorld::WriteBack() {
    for (Rigidbody* b : bodies_) {
        detail::BodyState& bs = b->state();
        // Kinematic bodies follow their transform and not the other way round, and sleeping ones
        // have not moved.
        if (!bs.space || bs.kinematic || b->IsDestroyRequested() || !bs.body->isActive()) continue;
        const btTransform& pose = bs.body->getWorldTransform();
        Transform& t = *b->transform();
        const glm::vec3 local = bs.primary ? bs.primary->LocalCenter() : glm::vec3(0.0f);
        const glm::vec3 origin = ToGlm(pose.getOrigin());
        if (!bs.plane) {
            const glm::quat q = ToGlm(pose.getRotation());
            t.SetRotation(q);
            // Undoes PoseOf: Bullet's origin is the volume's centre. With a centre at y = 1, scale
            // 2 and no turn, an origin at y = 5 puts the object at y = 3.
            t.SetPosition(origin - q * (local * t.lossyScale()));
        } else {
            const float angle = PlaneAngle(ToGlm(pose.getRotation()));
            const glm::quat current = t.rotation();
            // Only the difference about Z is added, so a tilt about other axes stays; the depth is
            // kept below in the same way.
            t.SetRotation(glm::angleAxis(angle - PlaneAngle(current), glm::vec3(0, 0, 1)) * current);
            const glm::vec2 offset = Turn(glm::vec2(local) * glm::vec2(t.lossyScale()), angle);
            t.SetPosition({origin.x - offset.x, origin.y - offset.y, t.position().z});
        }
        // Without this the next Prepare would take the step's own motion for a script's move and
        // reset the body.
        bs.lastPosition = t.position();
        bs.lastRotation = t.rotation();
    }
}

void PhysicsWorld::GatherContacts(detail::Space& space, std::vector<FoundContact>& out) {
    btCollisionDispatcher& dispatcher = space.dispatcher();
    const int count = dispatcher.getNumManifolds();
    for (int i = 0; i < count; ++i) {
        // A manifold can exist for volumes that are merely near each other, so its points are
        // checked below.
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        ColliderBase* a = detail::ColliderOf(m->getBody0());
        ColliderBase* b = detail::ColliderOf(m->getBody1());
        if (!a || !b || a->IsDestroyRequested() || b->IsDestroyRequested()) continue;
        if (!a->isActiveAndEnabled() || !b->isActiveAndEnabled()) continue;
        FoundContact found{a, b, a->state().trigger || b->state().trigger, {}};
        if (!found.trigger && !IsDynamic(*a) && !IsDynamic(*b)) continue;
        bool touching = false;
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const btManifoldPoint& p = m->getContactPoint(j);
            const float d = p.getDistance();
            // At a distance of 0.005 a solid pair counts as touching and a trigger pair does not.
            if (found.trigger ? d >= 0.0f : d > kContactOffset) continue;
            touching = true;
            // One overlapping point is enough for a trigger, whose contact is passed on without
            // points.
            if (found.trigger) break;
            found.points.push_back({ToGlm(p.getPositionWorldOnA()), ToGlm(p.getPositionWorldOnB()), ToGlm(p.m_normalWorldOnB), d});
        }
        if (touching) out.push_back(std::move(found));
    }
}

void PhysicsWorld::Step(float dt) {
    Prepare();
    // Kept from before the step, because solving the contacts changes the velocities.
    for (Rigidbody* b : bodies_) b->state().impactVelocity = ToGlm(b->state().body->getLinearVelocity());
    for (detail::Space* space : {space3D_.get(), plane_.get()}) {
        // With zero substeps Bullet makes one step of exactly dt and carries no remainder over. A
        // space without objects is skipped.
        if (space && space->objectCount() > 0) space->world().stepSimulation(dt, 0);
    }
    // The step measured its boxes before it moved the bodies.
    aabbsStale_ = true;
    // Transforms are written before contacts are passed on, so callbacks see where things are
    // after the step.
    WriteBack();
    std::vector<FoundContact> found;
    for (detail::Space* space : {space3D_.get(), plane_.get()}) {
        if (space) GatherContacts(*space, found);
    }
    // The contacts are gathered in full first, since a callback may remove volumes and with them
    // Bullet's manifolds.
    contacts_.Update(std::move(found));
}

}  // namespace Engine
