#include "games/ufo/HumanMovement.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"

namespace Spatium {

void HumanMovement::Start() {
    agent = Engine::Handle<Engine::NavMeshAgent>(gameObject()->GetComponent<Engine::NavMeshAgent>());
    if (Engine::Transform* m = gameObject()->transform()->Find("Model")) model = Engine::Handle<Engine::GameObject>(m->gameObject());
    bobPhase = random.Range(0.0f, 6.28f);
}

void HumanMovement::StartHovering() {
    hovering = true;
    waitLeft = -1.0f;
    if (agent) agent->SetIsStopped(true);
}

void HumanMovement::StartFalling(Engine::GameObject* mesh) {
    fallingMesh = Engine::Handle<Engine::GameObject>(mesh);
    if (agent) agent->SetIsStopped(true);
    isFalling = true;
}

void HumanMovement::Update() {
    isWalking = agent && !agent->isStopped() && glm::length(agent->velocity()) > kWalkingSpeed;
    if (model && !hovering && !isFalling) {
        // A small bob while walking: the crowd reads as people, not pins.
        if (isWalking) bobPhase += Engine::Time::deltaTime() * 12.0f;
        const float bob = isWalking ? std::abs(std::sin(bobPhase)) * 0.05f : 0.0f;
        model->transform()->SetLocalPosition({0.0f, bob, 0.0f});
    }
    if (isFalling) {
        FallStep();
        return;
    }
    if (hovering) return;
    Wander();
}

void HumanMovement::Wander() {
    if (!agent) return;
    if (agent->hasPath() && agent->remainingDistance() > Engine::NavMeshAgent::kArrivalTolerance * 5.0f) return;
    if (waitLeft < 0.0f) {
        waitLeft = waitingTimeMin + (waitingTimeMax - waitingTimeMin) * random.Range(0.0f, 1.0f);
        return;
    }
    waitLeft -= Engine::Time::deltaTime();
    if (waitLeft > 0.0f) return;
    // A target is set only with a valid path to it; otherwise the next frame draws again.
    const glm::vec3 here = gameObject()->transform()->position();
    const glm::vec3 target(static_cast<float>(random.Range(static_cast<int>(-targetRange), static_cast<int>(targetRange))),
                           here.y,
                           static_cast<float>(random.Range(static_cast<int>(-targetRange), static_cast<int>(targetRange))));
    if (agent->CalculatePath(target, path) && path.status != Engine::NavMeshPathStatus::PathInvalid &&
        agent->SetDestination(target)) {
        waitLeft = -1.0f;
    }
}

void HumanMovement::FallStep() {
    Engine::GameObject* mesh = fallingMesh.Get();
    if (!mesh) {
        isFalling = false;
        return;
    }
    Engine::Transform* t = mesh->transform();
    glm::vec3 local = t->localPosition();
    local.y -= fallingSpeed * Engine::Time::deltaTime();
    if (local.y >= 0.0f) {
        t->SetLocalPosition(local);
        return;
    }
    local.y = 0.0f;
    t->SetLocalPosition(local);
    // Land where the body came down: the root moves there and the agent joins the mesh at the
    // nearest walkable point (a landing off the mesh, over a roof, warps to the street).
    glm::vec3 landed = t->position();
    Engine::Transform* root = gameObject()->transform();
    landed.y = root->position().y;
    root->SetPosition(landed);
    t->SetLocalPosition(glm::vec3(0.0f));
    isFalling = false;
    hovering = false;
    if (agent) {
        agent->Warp(landed);
        agent->SetIsStopped(false);
    }
}

}  // namespace Spatium
