/*
 * Handles the course's checkpoints and the areas around them. Trackables report the player's touch
 * to the manager, and leaving an active Background costs a life. The checkpoint and start areas
 * note whether the following checkpoint lies within them and throw from LateUpdate if it was not
 * seen. ValidateCourse tests the same rule from positions and sizes alone, without waiting for
 * trigger callbacks.
 */
#include "games/submarine/SubmarineCourse.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/MeshRenderer.h"
#include "games/submarine/SubmarineGameManager.h"
#include "core/rundata/SubmarineGameRunData.h"

namespace Spatium {
namespace {

// The object's own picture (its editor marker), not its children's.
void HidePicture(Engine::GameObject* object) {
    // Disables the renderers and not the object, so its colliders and callbacks stay in use.
    for (auto* renderer : object->GetComponents<Engine::MeshRenderer>()) renderer->SetEnabled(false);
}

// Gives at least one part, and neighbouring separators give empty ones: "a((b" splits at '(' into
// "a", "" and "b".
std::vector<std::string> Split(const std::string& text, char at) {
    std::vector<std::string> parts(1);
    for (char c : text) {
        if (c == at) {
            parts.emplace_back();
        } else {
            parts.back() += c;
        }
    }
    return parts;
}

}  // namespace

// Needs exactly one '(' and, after it, one ')'. "Point (12)" gives 12, while "Point", "Point
// (Clone)" and "Point (12)(Clone)" give none.
std::optional<std::int32_t> NumberFromObjectName(const std::string& name) {
    const auto parts = Split(name, '(');
    if (parts.size() != 2) return std::nullopt;
    const auto inner = Split(parts[1], ')');
    if (inner.size() != 2 || inner[0] == "Clone") return std::nullopt;
    std::int32_t value = 0;
    const std::string& digits = inner[0];
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Comparing the end rejects partly numeric text such as "12a", and the error code rejects
    // empty text and values too large for 32 bits.
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

// A scene without a manager counts as 2D.
bool Is3DScene() {
    SubmarineGameManager* manager = SubmarineGameManager::Instance();
    return manager && manager->GetAxisType() == AxisType::XYZ;
}

bool CountsHere(const Engine::ColliderBase& other, bool otherIs2D, const char* tag) {
    // Equal flags mean the wrong physics: a 2D collider in a 3D scene, or a 3D collider in a
    // plane.
    if (otherIs2D == Is3DScene()) return false;
    return other.gameObject() && other.gameObject()->CompareTag(tag);
}

void Trackable::Awake() {
    HidePicture(gameObject());
    // 0 stands for not set, so a number given beforehand wins over the name. Without a number in
    // the name it stays 0.
    if (number == 0) number = NumberFromObjectName(gameObject()->name()).value_or(0);
}

void Trackable::OnTriggerEnter(Engine::Collider& other) {
    if (CountsHere(other, false, "Player")) Entered();
}

void Trackable::OnTriggerEnter2D(Engine::Collider2D& other) {
    if (CountsHere(other, true, "Player")) Entered();
}

// Reports while the player stays inside as well as on entry, so a checkpoint that becomes the next
// one while the player is already in it can still count. The manager has to accept repeated calls
// for the same number.
void Trackable::OnTriggerStay(Engine::Collider& other) {
    if (CountsHere(other, false, "Player")) Entered();
}

void Trackable::OnTriggerStay2D(Engine::Collider2D& other) {
    if (CountsHere(other, true, "Player")) Entered();
}

void Trackable::Entered() {
    // The manager plays "win" itself, once per reached checkpoint.
    if (SubmarineGameManager* manager = SubmarineGameManager::Instance()) manager->CheckIfNextTarget(number);
}

// Reads x alone, as the areas are squares or cubes. A box of size 2 under a scale of 3 gives 6,
// and without a box the scale itself is the edge.
float Background::EdgeLength() const {
    const glm::vec3 scale = gameObject()->transform()->lossyScale();
    if (auto* box = gameObject()->GetComponent<Engine::BoxCollider2D>()) return box->size.x * scale.x;
    if (auto* box = gameObject()->GetComponent<Engine::BoxCollider>()) return box->size.x * scale.x;
    return scale.x;
}

void Background::Awake() { HidePicture(gameObject()); }

void Background::OnTriggerExit(Engine::Collider& other) {
    if (CountsHere(other, false, "Player")) Left();
}

void Background::OnTriggerExit2D(Engine::Collider2D& other) {
    if (CountsHere(other, true, "Player")) Left();
}

void Background::Left() {
    // Leaving an area that is not the active one costs nothing.
    if (!isActive_) return;
    if (SubmarineGameManager* manager = SubmarineGameManager::Instance()) manager->LoseLife();
}

void CheckpointBackground::Awake() {
    Engine::Transform* parent = gameObject()->transform()->parent();
    // The area must be a direct child of its checkpoint; otherwise it has no checkpoint of its own
    // and never finds a next one.
    ownCheckpoint_ = parent ? parent->gameObject()->GetComponent<Trackable>() : nullptr;
    HidePicture(gameObject());
}

void CheckpointBackground::OnTriggerStay(Engine::Collider& other) { Stay(other.gameObject(), false); }
void CheckpointBackground::OnTriggerStay2D(Engine::Collider2D& other) { Stay(other.gameObject(), true); }

void CheckpointBackground::Stay(Engine::GameObject* other, bool is2D) {
    if (!other || is2D == Is3DScene()) return;
    // Any collider of the right physics sets this, not just a checkpoint. It shows that trigger
    // callbacks have begun, so LateUpdate can tell "not seen" from "not yet tested".
    started = true;
    const Trackable* own = ownCheckpoint_.Get();
    const Trackable* seen = other->GetComponent<Trackable>();
    // The area of checkpoint 4 looks for number 5. Once found, the flag stays set, even if the two
    // no longer overlap.
    if (own && seen && seen != own && seen->Number() == own->Number() + 1) nextCheckPoint = true;
}

void CheckpointBackground::LateUpdate() {
    SubmarineGameManager* manager = SubmarineGameManager::Instance();
    // The check is skipped while adaptivity is active.
    if (!started || nextCheckPoint || !manager || manager->IsAdaptivityActive()) return;
    // The last checkpoint (the target) has no next one to contain.
    const auto& checkpoints = manager->Checkpoints();
    if (!checkpoints.empty() && checkpoints.back().Get() == ownCheckpoint_.Get()) return;
    throw std::runtime_error("Next checkpoint out of range: " +
                             std::to_string(ownCheckpoint_ ? ownCheckpoint_->Number() : 0));
}

void StartBackground::OnTriggerStay(Engine::Collider& other) { Stay(other.gameObject(), false); }
void StartBackground::OnTriggerStay2D(Engine::Collider2D& other) { Stay(other.gameObject(), true); }

void StartBackground::Stay(Engine::GameObject* other, bool is2D) {
    if (!other || is2D == Is3DScene()) return;
    started = true;
    // The course starts at number 0, so that is the checkpoint the spawn area must contain.
    if (const Trackable* seen = other->GetComponent<Trackable>(); seen && seen->Number() == 0) nextCheckPoint = true;
}

void StartBackground::LateUpdate() {
    // Unlike the checkpoint areas, this makes no exception for adaptivity.
    if (started && !nextCheckPoint) throw std::runtime_error("Next checkpoint out of range: spawn");
}

namespace {

// The area's square (or cube) holds the point.
bool Holds(Engine::GameObject& area, const glm::vec3& point, bool is3D) {
    // Compares along the world axes and ignores the area's rotation. An edge of 6 reaches 3 to
    // each side, with the border included, and z counts in 3D alone.
    const auto* background = area.GetComponent<Background>();
    const float half = (background ? background->EdgeLength() : area.transform()->lossyScale().x) * 0.5f;
    const glm::vec3 d = point - area.transform()->position();
    return std::abs(d.x) <= half && std::abs(d.y) <= half && (!is3D || std::abs(d.z) <= half);
}

}  // namespace

void ValidateCourse(Engine::GameObject& level, Engine::GameObject& spawn) {
    // Sorted by number, as the hierarchy need not list the checkpoints in course order.
    std::vector<Trackable*> checkpoints = level.GetComponentsInChildren<Trackable>(true);
    std::sort(checkpoints.begin(), checkpoints.end(),
              [](const Trackable* a, const Trackable* b) { return a->Number() < b->Number(); });
    // Taken from the spawn's collider and not from the manager, so the check does not depend on a
    // running game.
    const bool is3D = spawn.GetComponentInChildren<Engine::BoxCollider>(true) != nullptr;
    auto* spawnArea = spawn.GetComponentInChildren<StartBackground>(true);
    if (!spawnArea || checkpoints.empty() ||
        !Holds(*spawnArea->gameObject(), checkpoints.front()->transform()->position(), is3D)) {
        throw std::runtime_error("Next checkpoint out of range: spawn");
    }
    // Each checkpoint is tested against its neighbour in sorted order, so gaps in the numbering
    // pass. The last one has no successor, and i + 1 < size leaves it out.
    for (std::size_t i = 0; i + 1 < checkpoints.size(); ++i) {
        auto* area = checkpoints[i]->gameObject()->GetComponentInChildren<Background>(true);
        if (!area || !Holds(*area->gameObject(), checkpoints[i + 1]->transform()->position(), is3D)) {
            throw std::runtime_error("Next checkpoint out of range: " + std::to_string(checkpoints[i]->Number()));
        }
    }
}

}  // namespace Spatium
