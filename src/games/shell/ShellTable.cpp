/*
 * Switches tables on and off and glides the view between them. Each table camera rests at its
 * parent's pose; a glide blends from a given world pose to that one, driven by Update. Deactivate
 * on the old table yields the pose that Activate on the new one starts from, so it has to be
 * called first.
 */
#include "games/shell/ShellTable.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "games/shell/ShellSpawner.h"

namespace Spatium {

Pose TableCamera::CurrentPose() const { return {transform()->position(), transform()->rotation()}; }

// Zero elapsed time starts the glide, and applying progress 0 puts the camera at the start pose at
// once, before Activate enables it.
void TableCamera::MoveFromTransform(const Pose& pose) {
    elapsedTimeMoving_ = 0.0f;
    moveFrom_ = pose;
    Apply(0.0f);
}

void TableCamera::SetCameraEnabled(bool enabled) {
    if (cam) cam->SetEnabled(enabled);
}

// The target is read afresh each time, so a parent that moves during the glide is followed.
// Without a parent the target is the world origin, unrotated.
void TableCamera::Apply(float progress) {
    Engine::Transform* parent = transform()->parent();
    const glm::vec3 toPosition = parent ? parent->position() : glm::vec3(0.0f);
    const glm::quat toRotation = parent ? parent->rotation() : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    transform()->SetPosition(glm::mix(moveFrom_.position, toPosition, progress));
    transform()->SetRotation(glm::slerp(moveFrom_.rotation, toRotation, progress));
}

void TableCamera::Update() {
    // A negative time means that no glide is running.
    if (elapsedTimeMoving_ < 0.0f) return;
    elapsedTimeMoving_ += Engine::Time::deltaTime();
    const float progress = moveFromCurve.Evaluate(elapsedTimeMoving_);
    Apply(std::min(progress, 1.0f));
    // The curve has to reach 1 for the glide to end; a value of 1.2 is applied as 1, so the camera
    // lands exactly on its target.
    if (progress >= 1.0f) elapsedTimeMoving_ = -1.0f;
}

glm::vec3 ShellTable::Up() const { return transform()->up(); }

void ShellTable::Activate(ShellSpawner& spawner, const std::optional<Pose>& from) {
    if (isTableActive_) {
        Engine::Log::Warning("This table was already active!");
        return;
    }
    isTableActive_ = true;
    if (tableCamera) {
        if (from) tableCamera->MoveFromTransform(*from);
        tableCamera->SetCameraEnabled(true);
    }
    if (spawnerTransform) {
        // The shells are laid out under the spawner, so moving it here is what brings the grid
        // onto this table.
        spawner.transform()->SetPosition(spawnerTransform->transform()->position());
        spawner.transform()->SetRotation(spawnerTransform->transform()->rotation());
    }
}

Pose ShellTable::Deactivate() {
    if (!isTableActive_) Engine::Log::Warning("This table was not yet active!");
    isTableActive_ = false;
    if (!tableCamera) return {};
    // In the middle of a glide this is the pose reached so far, so the next camera goes on from
    // there without a jump.
    const Pose pose = tableCamera->CurrentPose();
    tableCamera->SetCameraEnabled(false);
    return pose;
}

}  // namespace Spatium
