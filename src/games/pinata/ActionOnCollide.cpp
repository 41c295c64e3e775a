/*
 * Answers a solid or trigger contact with one burst of confetti and one sound. Both callbacks lead
 * to Burst, which sets a flag that blocks further bursts until the ResetLater routine clears it
 * two seconds later. CreateConfetti builds the effect hidden, and Burst shows it.
 */
#include "games/pinata/ActionOnCollide.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/render/ParticleSystem.h"
#include "games/pinata/PinataGameManager.h"

namespace Spatium {

void ActionOnCollide::OnCollisionEnter(Engine::Collision& collision) { Burst(collision.gameObject); }

void ActionOnCollide::OnTriggerEnter(Engine::Collider& other) { Burst(other.gameObject()); }

void ActionOnCollide::Burst(Engine::GameObject* other) {
    if (collided) return;
    // Set before the effect starts, so a second contact in the same step, or a bat that stays in
    // touch, cannot restart it.
    collided = true;
    if (Engine::ParticleSystem* confetti = confettiExplosion.Get()) {
        if (other) confetti->transform()->SetPosition(other->transform()->position());
        confetti->gameObject()->SetActive(true);
        // Flakes left from the previous burst go first, so the new one starts empty.
        confetti->Clear();
        confetti->Play();
    }
    if (PinataGameManager* manager = PinataGameManager::Instance()) manager->PlayEffectSound(sound);
    StartRoutine(ResetLater());
}

Engine::Routine ActionOnCollide::ResetLater() {
    co_await Engine::WaitForSeconds{2.0f};
    collided = false;
    // Checked again because the effect may have been destroyed during the wait. With
    // CreateConfetti's lifetimes the last flake is gone after 1.8 seconds, so hiding at 2.0 cuts
    // none off.
    if (confettiExplosion) confettiExplosion->gameObject()->SetActive(false);
}

Engine::ParticleSystem* CreateConfetti(Engine::GameObject* parent) {
    Engine::GameObject* object = Engine::GameObject::Create("Confetti", parent ? parent->transform() : nullptr);
    auto* confetti = object->AddComponent<Engine::ParticleSystem>();
    confetti->playOnAwake = false;
    confetti->looping = false;
    confetti->duration = 0.2f;
    confetti->rateOverTime = 0.0f;
    confetti->bursts.push_back({0.0f, 90});
    confetti->shape = Engine::ParticleShape::Sphere;
    confetti->shapeRadius = 0.25f;
    confetti->startSpeed = {2.0f, 5.0f};
    confetti->startLifetime = {1.2f, 1.8f};
    confetti->startSize = {0.07f, 0.14f};
    confetti->gravityModifier = 0.35f;
    confetti->colorOverLifetime = {{0.0f, {1.0f, 0.3f, 0.5f, 1.0f}}, {0.35f, {1.0f, 0.85f, 0.2f, 1.0f}},
                                   {0.7f, {0.3f, 0.8f, 1.0f, 1.0f}}, {1.0f, {0.5f, 1.0f, 0.4f, 0.0f}}};
    object->SetActive(false);
    return confetti;
}

}  // namespace Spatium
