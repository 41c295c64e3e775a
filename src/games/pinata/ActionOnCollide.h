#pragma once
// The hit effect on the pinata: when the bat strikes it, a sound and a burst of confetti where the
// bat met it; the effect can come again two seconds later.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace Engine {
class GameObject;
class ParticleSystem;
}  // namespace Engine

namespace Spatium {

class ActionOnCollide : public Engine::Component {
public:
    Engine::Handle<Engine::ParticleSystem> confettiExplosion;
    std::string sound = "win";  // its sound, played through the audio manager

    bool Collided() const { return collided; }

    void OnCollisionEnter(Engine::Collision& collision) override;
    void OnTriggerEnter(Engine::Collider& other) override;

private:
    void Burst(Engine::GameObject* other);
    Engine::Routine ResetLater();
    bool collided = false;
};

// Builds the confetti effect: a one-shot burst of bright flakes falling under gravity.
Engine::ParticleSystem* CreateConfetti(Engine::GameObject* parent);

}  // namespace Spatium
