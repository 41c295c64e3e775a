#pragma once
// The physics of one World: a 3D Bullet world and one for the plane scenes' volumes, the volumes
// and bodies in them, the layer collision matrix and the contact bookkeeping. Made on first use by
// World::Subsystem and stepped once per fixed step, after FixedUpdate:
//   bring Bullet up to the transforms, step 0.02 s, write dynamic bodies back to their
//   transforms, then call the trigger and collision callbacks (exits, enters, stays).
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Event.h"
#include "engine/physics/ContactTracker.h"

namespace Engine {

class ColliderBase;
class Rigidbody;
class World;

namespace detail {
class Space;
}

class PhysicsWorld {
public:
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The current world's physics (made on first use), or nullptr when no world exists.
    static PhysicsWorld* Current();

    World& world() const { return world_; }
    detail::Space& space(bool plane);
    bool HasSpace(bool plane) const { return (plane ? plane_ : space3D_) != nullptr; }

    // Volumes and bodies join while enabled and active. Leaving tells the exits of their contacts
    // unless the world is being torn down.
    void Join(ColliderBase& collider);
    void Leave(ColliderBase& collider, bool tellExits);
    void Join(Rigidbody& body);
    void Leave(Rigidbody& body);

    // One physics step of dt seconds.
    void Step(float dt);
    // Brings Bullet up to the components and transforms (done before every step and query).
    void Sync();

    glm::vec3 gravity() const { return gravity_; }
    void SetGravity(const glm::vec3& gravity);
    bool queriesHitTriggers = true;

    // 32×32 layer matrix: whether volumes on the two layers meet. Changing it takes effect at the
    // next step (pairs that already touch are dropped).
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;

    // Whether Bullet should look at the pair at all.
    bool ShouldMeet(const ColliderBase& a, const ColliderBase& b) const;
    static bool IsDynamic(const ColliderBase& collider);

    const std::vector<ColliderBase*>& colliders() const { return colliders_; }
    ContactTracker& contacts() { return contacts_; }

private:
    // Sync without bringing Bullet's bounding boxes up to date (the step does that itself).
    void Prepare();
    void Rebind();
    void UpdateCollider(ColliderBase& collider);
    void UpdateBody(Rigidbody& body);
    void Detach(ColliderBase& collider);
    void Detach(Rigidbody& body);
    void Attach(ColliderBase& collider);
    void Attach(Rigidbody& body);
    void WriteBack();
    void GatherContacts(detail::Space& space, std::vector<FoundContact>& out);

    World& world_;
    Subscription stepHook_;
    std::unique_ptr<detail::Space> space3D_;
    std::unique_ptr<detail::Space> plane_;
    std::vector<ColliderBase*> colliders_;
    std::vector<Rigidbody*> bodies_;
    bool bindingsDirty_ = false;
    bool matrixChanged_ = false;
    bool aabbsStale_ = false;
    glm::vec3 gravity_{0.0f, -9.81f, 0.0f};
    std::array<std::uint32_t, 32> layerMasks_;
    ContactTracker contacts_;
};

}  // namespace Engine
