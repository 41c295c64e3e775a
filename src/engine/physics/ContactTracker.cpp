/*
 * Compares the contacts found after a step with the pairs remembered from the step before and
 * tells both sides what changed. Update sorts them into exits, enters and stays; TellBoth speaks
 * to the two sides in turn and Tell reaches the components. The map of pairs is shared by all of
 * this, and a callback may change it in the middle, so ended pairs are taken out before their
 * exits are told and entries are looked up again after a call.
 */
#include "engine/physics/ContactTracker.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BulletParts.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

namespace Engine {
namespace {

bool Live(const ColliderBase& c) { return !c.IsDestroyRequested() && c.isActiveAndEnabled(); }

// The kind must follow the order of Kind: 0 enter, 1 stay, 2 exit.
const char* CallbackName(int kind, bool trigger, bool plane) {
    static const char* const names[2][2][3] = {
        {{"OnCollisionEnter", "OnCollisionStay", "OnCollisionExit"},
         {"OnCollisionEnter2D", "OnCollisionStay2D", "OnCollisionExit2D"}},
        {{"OnTriggerEnter", "OnTriggerStay", "OnTriggerExit"}, {"OnTriggerEnter2D", "OnTriggerStay2D", "OnTriggerExit2D"}}};
    return names[trigger ? 1 : 0][plane ? 1 : 0][kind];
}

// Before the step's contacts changed it: a landing box reports how fast it came down.
glm::vec3 VelocityOf(const ColliderBase& c) {
    Rigidbody* body = c.state().body;
    return body ? body->state().impactVelocity : glm::vec3(0.0f);
}

}  // namespace

// The smaller id goes first, so ids 7 and 3 give {3, 7} whichever volume is passed first, and the
// map's order follows the ids.
ContactTracker::Key ContactTracker::KeyOf(const ColliderBase& a, const ColliderBase& b) {
    const std::uint64_t x = a.state().id;
    const std::uint64_t y = b.state().id;
    return x < y ? Key{x, y} : Key{y, x};
}

bool ContactTracker::Touching(const ColliderBase& a, const ColliderBase& b) const {
    return pairs_.count(KeyOf(a, b)) != 0;
}

void ContactTracker::Tell(Kind kind, ColliderBase& self, ColliderBase& other, bool trigger, const FoundContact* found,
                          bool selfIsA) {
    // The volume's own object, and its body's object when the body sits higher up.
    GameObject* targets[2] = {self.gameObject(), nullptr};
    // A body on the volume's own object is left out here, or its components would be told twice.
    if (Rigidbody* body = self.state().body; body && body->gameObject() != self.gameObject()) {
        targets[1] = body->gameObject();
    }
    const bool plane = self.is2D();
    Collision collision;
    Collision2D collision2D;
    if (!trigger) {
        // Seen from self: falling at (0, -5, 0) onto a volume with no body gives (0, 5, 0).
        const glm::vec3 relative = VelocityOf(other) - VelocityOf(self);
        if (plane) {
            collision2D.collider = static_cast<Collider2D*>(&other);
            collision2D.otherCollider = static_cast<Collider2D*>(&self);
            collision2D.rigidbody = other.state().body;
            collision2D.gameObject = other.gameObject();
            collision2D.transform = other.transform();
            collision2D.relativeVelocity = glm::vec2(relative);
        } else {
            collision.collider = static_cast<Collider*>(&other);
            collision.rigidbody = other.state().body;
            collision.gameObject = other.gameObject();
            collision.transform = other.transform();
            collision.relativeVelocity = relative;
        }
        if (found && kind != Kind::Exit) {
            for (const RawContact& p : found->points) {
                // The raw normal points from B towards A, so it is turned round when B is the one
                // told.
                const glm::vec3 normal = selfIsA ? p.normalOnB : -p.normalOnB;
                const glm::vec3 point = (p.pointOnA + p.pointOnB) * 0.5f;
                if (plane) {
                    collision2D.contacts.push_back({glm::vec2(point), glm::vec2(normal), p.distance,
                                                    static_cast<Collider2D*>(&self), static_cast<Collider2D*>(&other)});
                } else {
                    collision.contacts.push_back(
                        {point, normal, p.distance, static_cast<Collider*>(&self), static_cast<Collider*>(&other)});
                }
            }
        }
    }

    const char* name = CallbackName(static_cast<int>(kind), trigger, plane);
    for (GameObject* target : targets) {
        if (!target) continue;
        // A snapshot, since a callback may add or remove components while the loop runs.
        std::vector<Component*> components;
        for (const auto& c : target->components()) components.push_back(c.get());
        for (Component* c : components) {
            // A side that was destroyed or switched off by an earlier call hears nothing more.
            if (kind != Kind::Exit && (!Live(self) || !Live(other))) return;
            if (c->IsDestroyRequested() || !c->isActiveAndEnabled()) continue;
            world_.InvokeCallback(c, name, [&] {
                if (trigger && plane) {
                    auto& o = static_cast<Collider2D&>(other);
                    if (kind == Kind::Enter) c->OnTriggerEnter2D(o);
                    else if (kind == Kind::Stay) c->OnTriggerStay2D(o);
                    else c->OnTriggerExit2D(o);
                } else if (trigger) {
                    auto& o = static_cast<Collider&>(other);
                    if (kind == Kind::Enter) c->OnTriggerEnter(o);
                    else if (kind == Kind::Stay) c->OnTriggerStay(o);
                    else c->OnTriggerExit(o);
                } else if (plane) {
                    if (kind == Kind::Enter) c->OnCollisionEnter2D(collision2D);
                    else if (kind == Kind::Stay) c->OnCollisionStay2D(collision2D);
                    else c->OnCollisionExit2D(collision2D);
                } else {
                    if (kind == Kind::Enter) c->OnCollisionEnter(collision);
                    else if (kind == Kind::Stay) c->OnCollisionStay(collision);
                    else c->OnCollisionExit(collision);
                }
            });
        }
    }
}

// For an enter or stay, a is told first and b only if the pair still stands. Exits expect a pair
// already taken out of the map, so they go by the told flags alone.
void ContactTracker::TellBoth(Kind kind, Pair& pair, const FoundContact* found) {
    // Copies: a callback may end this pair and erase it.
    ColliderBase* a = pair.a;
    ColliderBase* b = pair.b;
    const bool trigger = pair.trigger;
    const Key key = KeyOf(*a, *b);
    if (kind == Kind::Exit) {
        const bool toldA = pair.toldA;
        const bool toldB = pair.toldB;
        if (toldA) Tell(kind, *a, *b, trigger, found, true);
        if (toldB) Tell(kind, *b, *a, trigger, found, false);
        return;
    }
    // Set before the call: if the callback ends the contact, a has heard the enter and must hear
    // the exit.
    if (kind == Kind::Enter) pair.toldA = true;
    Tell(kind, *a, *b, trigger, found, true);
    // The pair reference may be gone after the call, so the key finds the entry again. If it has
    // ended, b is told nothing and its flag stays false, which also spares it the exit.
    auto it = pairs_.find(key);
    if (it == pairs_.end() || !Live(*a) || !Live(*b)) return;
    if (kind == Kind::Enter) it->second.toldB = true;
    Tell(kind, *b, *a, trigger, found, false);
}

void ContactTracker::Update(std::vector<FoundContact> found) {
    std::map<Key, std::size_t> current;
    for (std::size_t i = 0; i < found.size(); ++i) {
        FoundContact& f = found[i];
        // Side a is always the older volume, so callbacks come in creation order.
        if (f.b->state().id < f.a->state().id) {
            std::swap(f.a, f.b);
            for (RawContact& p : f.points) {
                // Points and normal change roles with the sides, so the normal still runs from B
                // towards A.
                std::swap(p.pointOnA, p.pointOnB);
                p.normalOnB = -p.normalOnB;
            }
        }
        // A second contact for the same two volumes is dropped, as emplace keeps the first.
        current.emplace(KeyOf(*f.a, *f.b), i);
    }

    std::vector<Pair> exits;
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        // A pair whose kind changed (a volume became a trigger or stopped being one) ends as the
        // old kind and begins again as the new one.
        const auto now = current.find(it->first);
        if (now == current.end() || found[now->second].trigger != it->second.trigger) {
            exits.push_back(it->second);
            // Erased before any exit is told, so a callback that ends contacts itself cannot end
            // this one twice.
            it = pairs_.erase(it);
        } else {
            ++it;
        }
    }
    for (Pair& pair : exits) TellBoth(Kind::Exit, pair, nullptr);

    // The keys are split before any enter is told, so a pair new in this step does not get a stay
    // as well. A pair that changed kind was erased above and so counts as new.
    std::vector<Key> enters;
    std::vector<Key> stays;
    for (const auto& [key, index] : current) {
        (pairs_.count(key) != 0 ? stays : enters).push_back(key);
    }
    for (const Key& key : enters) {
        const FoundContact& f = found[current[key]];
        if (!Live(*f.a) || !Live(*f.b)) continue;
        Pair& pair = pairs_[key];
        pair.a = f.a;
        pair.b = f.b;
        pair.trigger = f.trigger;
        TellBoth(Kind::Enter, pair, &f);
        EndIfDead(*f.a, *f.b);
    }
    for (const Key& key : stays) {
        auto it = pairs_.find(key);
        // An enter or an earlier stay may have ended this pair since the split.
        if (it == pairs_.end()) continue;
        const FoundContact& f = found[current[key]];
        if (!Live(*f.a) || !Live(*f.b)) continue;
        TellBoth(Kind::Stay, it->second, &f);
        EndIfDead(*f.a, *f.b);
    }
    // Volumes that callbacks removed elsewhere end here, before anything else can hear of them.
    EndDead();
}

void ContactTracker::EndIfDead(const ColliderBase& a, const ColliderBase& b) {
    if (!Live(a)) EndContactsOf(a, true);
    if (!Live(b)) EndContactsOf(b, true);
}

// The dead are gathered first because EndContactsOf erases from the map being walked. A volume
// with several contacts is listed more than once; the later calls find nothing left.
void ContactTracker::EndDead() {
    std::vector<const ColliderBase*> dead;
    for (const auto& [key, pair] : pairs_) {
        if (!Live(*pair.a)) dead.push_back(pair.a);
        if (!Live(*pair.b)) dead.push_back(pair.b);
    }
    for (const ColliderBase* c : dead) EndContactsOf(*c, true);
}

// The volume's pairs leave the map before the first exit is told, so calls made from those
// callbacks find them gone. Without tellExits they vanish silently.
void ContactTracker::EndContactsOf(const ColliderBase& collider, bool tellExits) {
    std::vector<Pair> ended;
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        if (it->second.a == &collider || it->second.b == &collider) {
            ended.push_back(it->second);
            it = pairs_.erase(it);
        } else {
            ++it;
        }
    }
    if (!tellExits) return;
    for (Pair& pair : ended) TellBoth(Kind::Exit, pair, nullptr);
}

// keep is called while the map is being walked, so it must not change the contacts itself. It gets
// the older volume first.
void ContactTracker::DropUnless(const std::function<bool(const ColliderBase&, const ColliderBase&)>& keep) {
    std::vector<Pair> ended;
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        if (!keep(*it->second.a, *it->second.b)) {
            ended.push_back(it->second);
            it = pairs_.erase(it);
        } else {
            ++it;
        }
    }
    for (Pair& pair : ended) TellBoth(Kind::Exit, pair, nullptr);
}

}  // namespace Engine
