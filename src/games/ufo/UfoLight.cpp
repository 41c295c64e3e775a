/*
 * Keeps the set of bodies under the beam, pulls them up in fixed steps and hands those that arrive
 * to the game manager once per frame. The set is filled either by trigger events or, when the beam
 * has no collider, by a scan before each lift; both ways go through Enter and Exit, which keep the
 * lifting count and the beam's material in step. Lift only notes arrivals, and LateUpdate settles
 * them together, because which of them count depends on whether the wanted person is among them.
 */
#include "games/ufo/UfoLight.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "games/ufo/HumanMovement.h"
#include "games/ufo/UfoGameManager.h"

namespace Spatium {

// With the wanted person at difference 0.5 and others at 0.3 and 0.8, the result is the 0.3 one
// with ignoreFailedHumans set, then the wanted one without it; the 0.8 one is left out. If the
// wanted person is null or not among the records, everyone is returned in the given order with the
// flag off.
std::vector<BeamCatch> ResolveBeamRecords(const std::vector<BeamRecord>& records, const Engine::GameObject* wanted) {
    std::vector<BeamCatch> out;
    const BeamRecord* wantedRecord = nullptr;
    for (const BeamRecord& r : records) {
        if (wanted && r.human == wanted) wantedRecord = &r;
    }
    const bool ignore = wantedRecord != nullptr;
    for (const BeamRecord& r : records) {
        if (&r == wantedRecord) continue;
        if (!ignore || r.difference <= wantedRecord->difference) out.push_back({r.human, ignore});
    }
    if (wantedRecord) out.push_back({wantedRecord->human, false});
    return out;
}

namespace {
// The person's root: two levels above its body.
Engine::GameObject* RootOf(Engine::GameObject* collider) {
    Engine::Transform* model = collider->transform()->parent();
    Engine::Transform* root = model ? model->parent() : nullptr;
    return root ? root->gameObject() : nullptr;
}
HumanMovement* MovementOf(Engine::GameObject* collider) {
    Engine::GameObject* root = RootOf(collider);
    return root ? root->GetComponent<HumanMovement>() : nullptr;
}
}  // namespace

// Remembers the material the beam starts with, so that it can be put back after absorbMaterial was
// shown.
void UfoLight::Start() {
    if (auto* r = gameObject()->GetComponent<Engine::MeshRenderer>()) {
        renderer = Engine::Handle<Engine::MeshRenderer>(r);
        originalMaterial = r->material();
    }
}

void UfoLight::Update() {
    const float dt = Engine::Time::deltaTime();
    // Speeds up while anyone is lifted and slows down otherwise, within 1 to 10. At the default
    // acceleration of 5 the full range takes 9 / 5 = 1.8 seconds.
    spinSpeed = std::clamp(spinSpeed + (numSucking > 0 ? 1.0f : -1.0f) * rotationAcceleration * dt, 1.0f, 10.0f);
    if (spinning) spinning->transform()->Rotate({0.0f, spinSpeed * 40.0f * dt, 0.0f});
}

// The beam is an upright cylinder: height matters only as an upper limit at the UFO's body, and
// the distance is measured on the ground plane. Squared values are compared, so the limit is 0.6 *
// 0.6 = 0.36.
bool UfoLight::Inside(const Engine::GameObject* collider) const {
    const glm::vec3 foot = gameObject()->transform()->position();
    // The beam is away (lifted out of the city) for a while after a catch.
    if (foot.y > 100.0f || !ufoMesh) return false;
    const glm::vec3 at = collider->transform()->position();
    const glm::vec2 d(at.x - foot.x, at.z - foot.z);
    return glm::dot(d, d) < kRadius * kRadius && at.y < ufoMesh->transform()->position().y;
}

bool UfoLight::HasVolume() const { return gameObject()->GetComponent<Engine::Collider>() != nullptr; }

void UfoLight::OnTriggerEnter(Engine::Collider& other) {
    Engine::GameObject* c = other.gameObject();
    if (!c || !c->CompareTag("HumanCollider") || !ufoMesh) return;
    if (ufoGameManager && (ufoGameManager->IsOver() || !ufoGameManager->IsGamePlaying())) return;
    // A body already in the set must not enter twice, or it would be counted twice in numSucking.
    if (std::any_of(inside.begin(), inside.end(), [&](const auto& h) { return h.Get() == c; })) return;
    inside.emplace_back(c);
    Enter(c);
}

void UfoLight::OnTriggerExit(Engine::Collider& other) {
    Engine::GameObject* c = other.gameObject();
    const auto it = std::find_if(inside.begin(), inside.end(), [&](const auto& h) { return h.Get() == c; });
    // Only bodies still lifted: a caught one already left with its person.
    if (it == inside.end()) return;
    inside.erase(it);
    if (!c->IsDestroyRequested()) Exit(c);
}

// Expects the caller to have added the body to the set already. Each call raises numSucking by
// one, and Exit or a catch in LateUpdate takes it back.
void UfoLight::Enter(Engine::GameObject* collider) {
    ++numSucking;
    if (renderer && absorbMaterial) renderer->SetMaterial(absorbMaterial);
    if (HumanMovement* movement = MovementOf(collider)) {
        movement->StartHovering();
        movement->IsFalling(false);
    }
}

void UfoLight::Exit(Engine::GameObject* collider) {
    if (HumanMovement* movement = MovementOf(collider)) movement->StartFalling(collider);
    if (renderer && originalMaterial) renderer->SetMaterial(originalMaterial);
    --numSucking;
}

void UfoLight::FixedUpdate() {
    Engine::World* world = Engine::World::Current();
    if (!world || !ufoMesh) return;
    if (ufoGameManager && (ufoGameManager->IsOver() || !ufoGameManager->IsGamePlaying())) return;
    // Scanning comes before lifting, so Lift works on the bodies that are under the beam in this
    // step.
    if (!HasVolume()) ScanInside(*world);
    Lift();
}

// Compares the bodies found now with the set from the last step: those gone are let fall, new ones
// start to hover, and those in both are left untouched so that hovering isn't started again.
void UfoLight::ScanInside(Engine::World& worldRef) {
    Engine::World* world = &worldRef;
    // Who is under the beam now; enter and leave as a trigger volume would report.
    std::vector<Engine::GameObject*> now;
    for (HumanMovement* person : world->FindObjectsOfType<HumanMovement>()) {
        Engine::Transform* body = person->gameObject()->transform()->Find("Model/HumanCollider");
        if (body && Inside(body->gameObject())) now.push_back(body->gameObject());
    }
    for (auto it = inside.begin(); it != inside.end();) {
        Engine::GameObject* c = it->Get();
        if (!c) {
            --numSucking;  // destroyed while lifted (caught)
            it = inside.erase(it);
            continue;
        }
        if (std::find(now.begin(), now.end(), c) == now.end()) {
            Exit(c);
            it = inside.erase(it);
            continue;
        }
        ++it;
    }
    for (Engine::GameObject* c : now) {
        const bool known = std::any_of(inside.begin(), inside.end(), [&](const auto& h) { return h.Get() == c; });
        if (!known) {
            inside.emplace_back(c);
            Enter(c);
        }
    }
}

// Moves each body straight towards the UFO's position, sideways as well as up, by absorbSpeed
// times the fixed step: 0.02 units for a step of 0.02 s at the default speed. A body counts as
// arrived once less than 1 unit of height is left.
void UfoLight::Lift() {
    const glm::vec3 top = ufoMesh->transform()->position();
    const float step = absorbSpeed * Engine::Time::fixedDeltaTime();
    for (const auto& handle : inside) {
        Engine::GameObject* c = handle.Get();
        if (!c) continue;
        Engine::Transform* t = c->transform();
        const glm::vec3 at = t->position();
        const glm::vec3 towards = top - at;
        // Normalising a vector of length zero gives no valid direction, so a body already at the
        // target stays where it is.
        if (glm::length(towards) > 1e-5f) t->SetPosition(at + glm::normalize(towards) * step);
        const float difference = top.y - t->position().y;
        if (difference < 1.0f) {
            // Several fixed steps can run within one frame. The body's record is updated instead
            // of added again, so it is caught once and judged by its latest height.
            auto known = std::find_if(humansCaughtThisFrame.begin(), humansCaughtThisFrame.end(),
                                      [&](const auto& r) { return r.first.Get() == c; });
            if (known != humansCaughtThisFrame.end()) {
                known->second = difference;
            } else {
                humansCaughtThisFrame.emplace_back(Engine::Handle<Engine::GameObject>(c), difference);
            }
        }
    }
}

// Runs after the frame's fixed steps and updates, when all arrivals are known. The list is emptied
// on every path, so no arrival is carried over into the next frame.
void UfoLight::LateUpdate() {
    if (humansCaughtThisFrame.empty()) return;
    // A catch after game over would reach a closed session.
    if (!ufoGameManager || ufoGameManager->IsOver()) {
        humansCaughtThisFrame.clear();
        return;
    }
    if (renderer && originalMaterial) renderer->SetMaterial(originalMaterial);
    spinSpeed = 10.0f;
    std::vector<BeamRecord> records;
    for (const auto& [handle, difference] : humansCaughtThisFrame) {
        if (Engine::GameObject* c = handle.Get()) {
            if (Engine::GameObject* root = RootOf(c)) records.push_back({root, difference});
        }
    }
    // A body that ResolveBeamRecords leaves out loses its record here but stays in the set, so
    // Lift records it again in a later step if it is still under the beam.
    humansCaughtThisFrame.clear();
    for (const BeamCatch& c : ResolveBeamRecords(records, ufoGameManager->WantedHuman())) {
        // Asked again before each catch, so the remaining ones are dropped as soon as the game is
        // over.
        if (ufoGameManager->IsOver()) break;
        // The body leaves the beam with its person.
        if (Engine::Transform* body = c.human->transform()->Find("Model/HumanCollider")) {
            inside.erase(std::remove_if(inside.begin(), inside.end(),
                                        [&](const auto& h) { return h.Get() == body->gameObject(); }),
                         inside.end());
        }
        --numSucking;
        ufoGameManager->CatchHuman(c.human, c.ignoreFailedHumans);
    }
    // Keeps the count from going below zero, since Update reads anything above zero as lifting.
    numSucking = std::max(numSucking, 0);
}

}  // namespace Spatium
