#pragma once
// Which volumes touch, from one physics step to the next, and the callbacks that follow: exits,
// then enters, then stays, each in the order the volumes were made. A side only hears the exit of
// a contact whose enter it heard; a volume destroyed or switched off ends its contacts at once
// (the other side hears the exit) and hears nothing more.
#include <cstdint>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

namespace Engine {

class ColliderBase;
class World;

struct RawContact {
    glm::vec3 pointOnA{0.0f};
    glm::vec3 pointOnB{0.0f};
    glm::vec3 normalOnB{0.0f};  // from B towards A
    float distance = 0.0f;
};

struct FoundContact {
    ColliderBase* a = nullptr;
    ColliderBase* b = nullptr;
    bool trigger = false;
    std::vector<RawContact> points;
};

class ContactTracker {
public:
    explicit ContactTracker(World& world) : world_(world) {}

    // The contacts found after a step.
    void Update(std::vector<FoundContact> found);
    // Ends every contact of the volume; with tellExits the sides that heard the enter hear the exit.
    void EndContactsOf(const ColliderBase& collider, bool tellExits);
    // Drops contacts that Bullet no longer looks at (layer matrix changes).
    void DropUnless(const std::function<bool(const ColliderBase&, const ColliderBase&)>& keep);

    std::size_t count() const { return pairs_.size(); }
    bool Touching(const ColliderBase& a, const ColliderBase& b) const;

private:
    enum class Kind { Enter, Stay, Exit };
    struct Pair {
        ColliderBase* a = nullptr;
        ColliderBase* b = nullptr;
        bool trigger = false;
        bool toldA = false;  // a heard the enter
        bool toldB = false;
    };
    using Key = std::pair<std::uint64_t, std::uint64_t>;

    static Key KeyOf(const ColliderBase& a, const ColliderBase& b);
    // Tells one side (the components of the volume's object and of its body's object).
    void Tell(Kind kind, ColliderBase& self, ColliderBase& other, bool trigger, const FoundContact* found, bool selfIsA);
    void TellBoth(Kind kind, Pair& pair, const FoundContact* found);
    void EndIfDead(const ColliderBase& a, const ColliderBase& b);
    void EndDead();

    World& world_;
    std::map<Key, Pair> pairs_;
};

}  // namespace Engine
