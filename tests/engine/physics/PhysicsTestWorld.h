/*
 * Turns physics callbacks into an ordered list of strings that a test can compare. The builders
 * create named objects, Steps runs the frames, and a Journal on an object passes each callback it
 * hears through Note, which appends to Heard and then calls the optional onEntry hook. The
 * object's name becomes the part after the colon, so visitors a test wants to tell apart need
 * different names.
 */
#pragma once
// Shared pieces of the physics tests: a world stepped by whole fixed steps, builders for volumes,
// and a component that writes down every physics callback it hears.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

namespace Engine::PhysicsTesting {

// What a Journal heard; kept apart from it so a test can read it after the object is gone.
struct Heard {
    std::vector<std::string> entries;
    // Matches the whole entry, so "TriggerEnter:Ball" does not count "TriggerEnter2D:Ball".
    int Count(const std::string& entry) const {
        int n = 0;
        for (const auto& e : entries) n += e == entry ? 1 : 0;
        return n;
    }
    int CountPrefix(const std::string& prefix) const {
        int n = 0;
        // rfind with start position 0 can match only at the beginning. "Collision" therefore
        // counts both kinds, while "CollisionEnter:" with its colon leaves out
        // "CollisionEnter2D:".
        for (const auto& e : entries) n += e.rfind(prefix, 0) == 0 ? 1 : 0;
        return n;
    }
};

// Writes down "TriggerEnter:Other", "CollisionStay:Other", "TriggerExit2D:Other" and so on.
class Journal : public Component {
public:
    void OnTriggerEnter(Collider& c) override { Note("TriggerEnter", c); }
    void OnTriggerStay(Collider& c) override { Note("TriggerStay", c); }
    void OnTriggerExit(Collider& c) override { Note("TriggerExit", c); }
    void OnCollisionEnter(Collision& c) override {
        // Stored before Note, so an onEntry hook already sees this collision. Stays and exits do
        // not update it, so it keeps describing the latest enter.
        lastCollision = c;
        Note("CollisionEnter", *c.collider);
    }
    void OnCollisionStay(Collision& c) override { Note("CollisionStay", *c.collider); }
    void OnCollisionExit(Collision& c) override { Note("CollisionExit", *c.collider); }
    void OnTriggerEnter2D(Collider2D& c) override { Note("TriggerEnter2D", c); }
    void OnTriggerStay2D(Collider2D& c) override { Note("TriggerStay2D", c); }
    void OnTriggerExit2D(Collider2D& c) override { Note("TriggerExit2D", c); }
    void OnCollisionEnter2D(Collision2D& c) override {
        lastCollision2D = c;
        Note("CollisionEnter2D", *c.collider);
    }
    void OnCollisionStay2D(Collision2D& c) override { Note("CollisionStay2D", *c.collider); }
    void OnCollisionExit2D(Collision2D& c) override { Note("CollisionExit2D", *c.collider); }

    int Count(const std::string& entry) const { return heard->Count(entry); }
    int CountPrefix(const std::string& prefix) const { return heard->CountPrefix(prefix); }
    const std::vector<std::string>& entries() const { return heard->entries; }

    std::shared_ptr<Heard> heard = std::make_shared<Heard>();
    // Runs inside the physics callback, which lets a test destroy or change objects in the middle
    // of contact reporting. It may be left empty.
    std::function<void(const std::string&)> onEntry;
    Collision lastCollision;
    Collision2D lastCollision2D;

private:
    // Taking ColliderBase lets the 3D and plane callbacks share one path.
    void Note(const char* what, ColliderBase& other) {
        const std::string entry = std::string(what) + ":" + other.gameObject()->name();
        heard->entries.push_back(entry);
        if (onEntry) onEntry(entry);
    }
};

// T is a collider component with an isTrigger field. Shape fields keep their defaults here; Box
// and Ball set theirs right after, before any step runs.
template <typename T>
T* AddVolume(const std::string& name, const glm::vec3& position, bool trigger = false) {
    GameObject* object = GameObject::Create(name);
    object->transform()->SetPosition(position);
    T* collider = object->AddComponent<T>();
    collider->isTrigger = trigger;
    return collider;
}

// The size is the full edge length: 2 at the origin reaches from -1 to 1.
inline BoxCollider* Box(const std::string& name, const glm::vec3& position, const glm::vec3& size, bool trigger = false) {
    BoxCollider* box = AddVolume<BoxCollider>(name, position, trigger);
    box->size = size;
    return box;
}

inline SphereCollider* Ball(const std::string& name, const glm::vec3& position, float radius, bool trigger = false) {
    SphereCollider* ball = AddVolume<SphereCollider>(name, position, trigger);
    ball->radius = radius;
    return ball;
}

// Runs whole fixed steps: one frame of exactly one step each.
inline void Steps(World& world, int count) {
    // One step per frame holds at time scale 1; at 0.5, ten frames give five steps, and at 0 none.
    for (int i = 0; i < count; ++i) world.RunFrame(Time::kFixedDeltaTime);
}

}  // namespace Engine::PhysicsTesting
