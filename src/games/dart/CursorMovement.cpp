/*
 * Moves the two aiming markers from the input axes and tracks which arena cubes the 3D cursor
 * overlaps. Both movers scale the axes by time and speed and pass the result through AimingMath
 * before setting the position; they stand still while a manager reports a replay or no running
 * game. The overlap test reads positions only, so it works however the cursor was moved, and it
 * reports to the manager by changing cube materials.
 */
#include "games/dart/CursorMovement.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "games/dart/AimingMath.h"
#include "games/dart/Mode2Manager3D.h"

namespace Spatium {

void DartPlayerMovement::Update() {
    Mode2Manager* m = manager.Get();
    if (!player || !m || !m->IsGamePlaying() || m->IsReplayRunning() || !m->Services().input) return;
    const glm::vec3 axes = m->Services().input->MovementAxes();
    Engine::Transform* t = player->transform();
    // The board plane is right and up, so the third axis drives up and axes.y goes unused.
    const glm::vec3 step = (t->right() * axes.x + t->up() * axes.z) * Engine::Time::deltaTime() * speed;
    t->SetPosition(AimingMath::ClampMarkerToBoard(t->position() + step));
}

void MovementCube::FixedUpdate() {
    Mode2Manager3D* m = mode2Manager3D.Get();
    if (!movementAllowed || !player) return;
    // A missing manager does not stop the cursor here, which leaves a subclass free to supply its
    // own Axes.
    if (m && (!m->IsGamePlaying() || m->IsReplayRunning())) return;
    const glm::vec3 axes = Axes() * Engine::Time::deltaTime() * speed;
    Engine::Transform* t = player->transform();
    const glm::vec3 step = AimingMath::LimitCursorStep(t->position(), axes, t->lossyScale().x);
    t->SetPosition(t->position() + t->right() * step.x + t->up() * step.y + t->forward() * step.z);
}

glm::vec3 MovementCube::Axes() {
    Mode2Manager3D* m = mode2Manager3D.Get();
    return m && m->Services().input ? m->Services().input->MovementAxes() : glm::vec3(0.0f);
}

void PlayerCubes::FixedUpdate() {
    Mode2Manager3D* m = mode2Manager.Get();
    if (!m) return;
    const glm::vec3 centre = transform()->position();
    const glm::vec3 half = transform()->lossyScale() * 0.5f;

    struct Touch {
        Engine::GameObject* cube;
        float distance;
    };
    std::vector<Touch> now;
    if (Engine::GameObject* arena = m->CurrentCubeArena(); arena && arena->activeInHierarchy()) {
        for (Engine::Transform* child : arena->transform()->children()) {
            if (child->gameObject() == gameObject() || !child->gameObject()->activeInHierarchy()) continue;
            const glm::vec3 d = glm::abs(child->position() - centre);
            // Boxes overlap when the centres are closer than the two half sizes together on all
            // three axes. Two cubes of size 1 touch at 0.9 apart but not at exactly 1. Rotation is
            // not considered.
            const glm::vec3 reach = half + child->lossyScale() * 0.5f;
            if (d.x < reach.x && d.y < reach.y && d.z < reach.z) now.push_back({child->gameObject(), glm::length(d)});
        }
    }
    // Left cubes turn neutral, also during a replay.
    for (const auto& before : touching_) {
        // A handle whose cube is gone has nothing to recolour.
        if (!before) continue;
        const bool still = std::any_of(now.begin(), now.end(), [&](const Touch& t) { return t.cube == before.Get(); });
        if (!still) m->ChangeCubeMaterial(before.Get(), Mode2Manager3D::kMaterialNeutral);
    }
    // The cube nearest the cursor's centre is marked last, so it counts as the one entered.
    std::sort(now.begin(), now.end(), [](const Touch& a, const Touch& b) { return a.distance > b.distance; });
    if (!m->IsReplayRunning()) {
        // Repeated in each step for cubes still touched, so one reached during a replay is marked
        // once the replay ends.
        for (const auto& t : now) m->ChangeCubeMaterial(t.cube, Mode2Manager3D::kMaterialEntered);
    }
    // Remembered during a replay too, otherwise the next step could not tell which cubes were
    // left.
    touching_.clear();
    for (const auto& t : now) touching_.emplace_back(t.cube);
}

}  // namespace Spatium
