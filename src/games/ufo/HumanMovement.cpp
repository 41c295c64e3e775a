#include "games/ufo/HumanMovement.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"
#include "games/ufo/HumanFigure.h"

namespace Spatium {

void HumanMovement::Start() {
    agent = Engine::Handle<Engine::NavMeshAgent>(gameObject()->GetComponent<Engine::NavMeshAgent>());
    Engine::Transform* root = gameObject()->transform();
    if (Engine::Transform* m = root->Find("Model")) model = Engine::Handle<Engine::GameObject>(m->gameObject());
    if (Engine::Transform* body = root->Find("Model/HumanCollider")) {
        for (std::size_t i = 0; i < joints.size(); ++i) {
            if (Engine::Transform* j = body->Find(HumanFigure::kJoints[i])) joints[i] = Engine::Handle<Engine::GameObject>(j->gameObject());
        }
    }
    gait.rate = random.Range(0.9f, 1.1f);
}

void HumanMovement::StartHovering() {
    hovering = true;
    // The lifted body hangs from the figure's rest place.
    if (model) {
        model->transform()->SetLocalPosition(glm::vec3(0.0f));
        model->transform()->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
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
    Animate();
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

void HumanMovement::Animate() {
    const HumanGait::Mode mode = isFalling ? HumanGait::Mode::Falling
                                 : hovering ? HumanGait::Mode::Hanging
                                            : HumanGait::Mode::Ground;
    glm::vec3 v = agent && !agent->isStopped() ? agent->velocity() : glm::vec3(0.0f);
    v.y = 0.0f;
    gait.Step(Engine::Time::deltaTime(), mode == HumanGait::Mode::Ground ? glm::length(v) : 0.0f, mode);
    // Standing people cost nothing once their figure is at rest.
    if (gait.AtRest() && posed) return;
    posed = gait.AtRest();
    const HumanGait::Pose& p = gait.pose();
    // A joint turned by -x swings its limb forward; by -z (left) or +z (right) outward.
    const glm::vec3 angles[4] = {{-p.legL, 0.0f, -p.legSpread},
                                 {-p.legR, 0.0f, p.legSpread},
                                 {-p.armL, 0.0f, -p.armRaise},
                                 {-p.armR, 0.0f, p.armRaise}};
    for (std::size_t i = 0; i < joints.size(); ++i) {
        if (joints[i]) joints[i]->transform()->SetLocalEulerAngles(angles[i]);
    }
    // Off the ground the body keeps the rest place the beam and the fall measure from.
    if (model && mode == HumanGait::Mode::Ground) {
        model->transform()->SetLocalPosition({0.0f, -p.dip, 0.0f});
        model->transform()->SetLocalEulerAngles({0.0f, 0.0f, p.sway});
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
