/*
 * Answers rays, sphere sweeps and overlap tests against the 3D volumes and passes world settings
 * on. A query checks its arguments, gets the space up to date through QuerySpace, lets Bullet
 * search with a Filter that decides which volumes count, and turns the results into hits or a
 * sorted list. Without a world a query finds nothing, while the settings go through Require and
 * throw. Query shapes and probes live on the stack and are not put into the world.
 */
#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "common/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BulletParts.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace Engine {

using detail::ToBt;
using detail::ToGlm;

namespace {

struct Filter {
    std::uint32_t mask = 0;
    bool triggers = true;

    // Plane volumes are refused here, and the casts to Collider further down rely on that. Objects
    // without a volume and volumes about to be destroyed are refused too.
    bool Accepts(const btCollisionObject* object) const {
        const ColliderBase* c = detail::ColliderOf(object);
        if (!c || c->is2D() || c->IsDestroyRequested()) return false;
        const detail::ColliderState& s = c->state();
        // Mask 8 has bit 3 set, so layer 3 passes: 8 >> 3 is 1. The & 31 keeps the shift within 32
        // bits.
        if (((mask >> (s.layer & 31)) & 1u) == 0) return false;
        return triggers || !s.trigger;
    }
};

// The 3D space brought up to date, or nullptr when there is nothing to hit.
detail::Space* QuerySpace() {
    PhysicsWorld* physics = PhysicsWorld::Current();
    if (!physics) return nullptr;
    // Sync comes before the search so that volumes are met where their transforms are now.
    physics->Sync();
    return physics->HasSpace(false) ? &physics->space(false) : nullptr;
}

// UseGlobal reads the world's setting, which throws without a world, so call this after QuerySpace
// has found a space.
Filter MakeFilter(std::uint32_t mask, QueryTriggerInteraction triggers) {
    bool hit = true;
    if (triggers == QueryTriggerInteraction::Ignore) hit = false;
    else if (triggers == QueryTriggerInteraction::UseGlobal) hit = Physics::queriesHitTriggers();
    return Filter{mask, hit};
}

// A ray's length for Bullet: no further than the volumes reach, so fractions keep their precision.
float Reach(detail::Space& space, const glm::vec3& origin, float maxDistance) {
    btVector3 lo;
    btVector3 hi;
    space.world().getBroadphase()->getBroadphaseAabb(lo, hi);
    const glm::vec3 a = ToGlm(lo) - origin;
    const glm::vec3 b = ToGlm(hi) - origin;
    // far holds the distance to the further face on each axis, so its length is that to the
    // furthest corner of the bounds. With bounds from -10 to 10 and the origin at 0 it is about
    // 17.3, so an unlimited ray is cut to 18.3 while a limit of 5 stays 5.
    const glm::vec3 far = glm::max(glm::abs(a), glm::abs(b));
    return std::min(maxDistance, glm::length(far) + 1.0f);
}

// A query callback of Bullet's, from `from` to `to`, that meets only what the filter accepts.
template <typename Callback>
struct FilteredQuery : Callback {
    FilteredQuery(const btVector3& from, const btVector3& to, Filter f) : Callback(from, to), filter(f) {}
    // Replaces Bullet's own group test. A refused volume is skipped before its shape is tested, so
    // it cannot hide one behind it.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.Accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    Filter filter;
};

using ClosestRay = FilteredQuery<btCollisionWorld::ClosestRayResultCallback>;
using AllRay = FilteredQuery<btCollisionWorld::AllHitsRayResultCallback>;
using ClosestSweep = FilteredQuery<btCollisionWorld::ClosestConvexResultCallback>;

struct Overlaps : btCollisionWorld::ContactResultCallback {
    Overlaps(const btCollisionObject* probe, Filter f) : probe(probe), filter(f) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.Accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        // Bullet can also report near misses; a positive distance is a gap, while exact touch
        // counts.
        if (cp.getDistance() > 0.0f) return 0.0f;
        // The probe may come as either side of the pair.
        const btCollisionObject* other = a->getCollisionObject() == probe ? b->getCollisionObject() : a->getCollisionObject();
        // One volume can give several contact points but is listed once.
        if (ColliderBase* c = detail::ColliderOf(other); c && std::find(found.begin(), found.end(), c) == found.end()) {
            found.push_back(c);
        }
        return 0.0f;
    }
    const btCollisionObject* probe;
    Filter filter;
    std::vector<ColliderBase*> found;
};

// The object must have passed a Filter: the cast needs a 3D volume.
RaycastHit MakeHit(const btCollisionObject* object, const btVector3& point, const btVector3& normal, float distance) {
    RaycastHit hit;
    hit.collider = static_cast<Collider*>(detail::ColliderOf(object));
    hit.point = ToGlm(point);
    hit.normal = glm::normalize(ToGlm(normal));
    hit.distance = distance;
    return hit;
}

// Sorts by distance from center to the middle of each volume's bounding box, not to its surface,
// so a large volume around center can come after a small one. center does not affect what is
// found.
std::vector<Collider*> Overlap(btCollisionShape& shape, const btTransform& pose, const glm::vec3& center,
                               std::uint32_t mask, QueryTriggerInteraction triggers) {
    detail::Space* space = QuerySpace();
    if (!space) return {};
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(pose);
    Overlaps result(&probe, MakeFilter(mask, triggers));
    space->world().contactTest(&probe, result);
    std::vector<Collider*> out;
    for (ColliderBase* c : result.found) out.push_back(static_cast<Collider*>(c));
    std::sort(out.begin(), out.end(), [&](Collider* x, Collider* y) {
        const float dx = glm::length(x->bounds().center - center);
        const float dy = glm::length(y->bounds().center - center);
        if (dx != dy) return dx < dy;
        // Ids settle equal distances, which puts the older volume first.
        return x->state().id < y->state().id;
    });
    return out;
}

PhysicsWorld& Require() {
    PhysicsWorld* physics = PhysicsWorld::Current();
    if (!physics) throw Spatium::InvalidOperationError("Physics needs a world");
    return *physics;
}

}  // namespace

// A hit that was never filled in gives nullptr here and below.
Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
Transform* RaycastHit::transform() const { return collider ? collider->transform() : nullptr; }

glm::vec3 Physics::gravity() { return Require().gravity(); }
void Physics::SetGravity(const glm::vec3& gravity) { Require().SetGravity(gravity); }
bool Physics::queriesHitTriggers() { return Require().queriesHitTriggers; }
void Physics::SetQueriesHitTriggers(bool hit) { Require().queriesHitTriggers = hit; }
void Physics::IgnoreLayerCollision(int a, int b, bool ignore) { Require().IgnoreLayerCollision(a, b, ignore); }
bool Physics::GetIgnoreLayerCollision(int a, int b) { return Require().GetIgnoreLayerCollision(a, b); }

void Physics::SyncTransforms() {
    if (PhysicsWorld* physics = PhysicsWorld::Current()) physics->Sync();
}

// hit is written only when true is returned; a zero direction or a limit of zero or less gives
// false.
bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
                      std::uint32_t layerMask, QueryTriggerInteraction triggers) {
    const float length = glm::length(direction);
    // The limit is checked by a negated test so that NaN is refused as well.
    if (length <= 0.0f || !(maxDistance > 0.0f)) return false;
    detail::Space* space = QuerySpace();
    if (!space) return false;
    // Unit length makes the limit a distance in world units: direction (0, 0, 4) with limit 10
    // reaches 10, not 40.
    const glm::vec3 dir = direction / length;
    const float reach = Reach(*space, origin, maxDistance);
    const btVector3 from = ToBt(origin);
    const btVector3 to = ToBt(origin + dir * reach);
    ClosestRay result(from, to, MakeFilter(layerMask, triggers));
    space->world().rayTest(from, to, result);
    if (!result.hasHit()) return false;
    hit = MakeHit(result.m_collisionObject, result.m_hitPointWorld, result.m_hitNormalWorld,
                  glm::length(ToGlm(result.m_hitPointWorld) - origin));
    return true;
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, std::uint32_t layerMask,
                      QueryTriggerInteraction triggers) {
    return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, triggers);
}

// Gathers the hits along the ray, keeps one per volume and returns them nearest first; an empty
// list stands for refused arguments as well as for no hit.
std::vector<RaycastHit> Physics::RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                            std::uint32_t layerMask, QueryTriggerInteraction triggers) {
    const float length = glm::length(direction);
    if (length <= 0.0f || !(maxDistance > 0.0f)) return {};
    detail::Space* space = QuerySpace();
    if (!space) return {};
    const glm::vec3 dir = direction / length;
    const float reach = Reach(*space, origin, maxDistance);
    const btVector3 from = ToBt(origin);
    const btVector3 to = ToBt(origin + dir * reach);
    AllRay result(from, to, MakeFilter(layerMask, triggers));
    space->world().rayTest(from, to, result);
    // One hit per volume (a triangle mesh reports every triangle it crosses): the nearest.
    std::map<const btCollisionObject*, RaycastHit> nearest;
    for (int i = 0; i < result.m_collisionObjects.size(); ++i) {
        const btCollisionObject* object = result.m_collisionObjects[i];
        const float d = glm::length(ToGlm(result.m_hitPointWorld[i]) - origin);
        auto it = nearest.find(object);
        if (it == nearest.end() || d < it->second.distance) {
            nearest[object] = MakeHit(object, result.m_hitPointWorld[i], result.m_hitNormalWorld[i], d);
        }
    }
    std::vector<RaycastHit> hits;
    for (auto& [object, hit] : nearest) hits.push_back(hit);
    // The map is ordered by address, which means nothing to the caller, so the hits are put in
    // order of distance, then of id.
    std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
        if (a.distance != b.distance) return a.distance < b.distance;
        return a.collider->state().id < b.collider->state().id;
    });
    return hits;
}

// Works like Raycast with a ball moved in place of a line, and also refuses a radius that is not
// above zero.
bool Physics::SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction, RaycastHit& hit,
                         float maxDistance, std::uint32_t layerMask, QueryTriggerInteraction triggers) {
    const float length = glm::length(direction);
    if (length <= 0.0f || !(maxDistance > 0.0f) || !(radius > 0.0f)) return false;
    detail::Space* space = QuerySpace();
    if (!space) return false;
    const glm::vec3 dir = direction / length;
    const float reach = Reach(*space, origin, maxDistance) + radius;
    btSphereShape sphere(radius);
    const btTransform from(btQuaternion::getIdentity(), ToBt(origin));
    const btTransform to(btQuaternion::getIdentity(), ToBt(origin + dir * reach));
    ClosestSweep result(from.getOrigin(), to.getOrigin(), MakeFilter(layerMask, triggers));
    space->world().convexSweepTest(&sphere, from, to, result);
    if (!result.hasHit()) return false;
    // The distance the sphere's centre travels before it touches.
    hit = MakeHit(result.m_hitCollisionObject, result.m_hitPointWorld, result.m_hitNormalWorld,
                  result.m_closestHitFraction * reach);
    return true;
}

std::vector<Collider*> Physics::OverlapSphere(const glm::vec3& center, float radius, std::uint32_t layerMask,
                                              QueryTriggerInteraction triggers) {
    // A zero or negative radius becomes a tiny ball, which makes this a test of the point.
    btSphereShape sphere(std::max(radius, 1e-4f));
    return Overlap(sphere, btTransform(btQuaternion::getIdentity(), ToBt(center)), center, layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                                           const glm::quat& orientation, std::uint32_t layerMask,
                                           QueryTriggerInteraction triggers) {
    // Signs are dropped and flat sides get a little depth, so halfExtents (1, 0, -2) become (1,
    // 0.0001, 2).
    btBoxShape box(ToBt(glm::max(glm::abs(halfExtents), glm::vec3(1e-4f))));
    return Overlap(box, btTransform(ToBt(glm::normalize(orientation)), ToBt(center)), center, layerMask, triggers);
}

}  // namespace Engine
