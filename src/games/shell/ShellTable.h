#pragma once
// A table the shells are laid on, with its own camera, and the camera that glides from where the
// last view was to its seat over the table.
#include <optional>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/Curve.h"
#include "engine/core/Handle.h"

namespace Engine {
class Camera;
}

namespace Spatium {

class ShellSpawner;

struct Pose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

class TableCamera : public Engine::Component {
public:
    Engine::Handle<Engine::Camera> cam;
    Engine::Curve moveFromCurve = Engine::Curve::EaseInOut(0.0f, 0.0f, 1.8f, 1.0f);

    bool IsMoving() const { return elapsedTimeMoving_ >= 0.0f; }
    // Starts the glide from the pose (applied at once) to the parent's pose.
    void MoveFromTransform(const Pose& pose);
    void SetCameraEnabled(bool enabled);
    Pose CurrentPose() const;

    void Update() override;

private:
    void Apply(float progress);
    float elapsedTimeMoving_ = -1.0f;
    Pose moveFrom_;
};

class ShellTable : public Engine::Component {
public:
    // The shells spread over an area of this scale.
    float spawnScale = 1.0f;
    Engine::Handle<TableCamera> tableCamera;
    // Where the spawner stands on this table.
    Engine::Handle<Engine::GameObject> spawnerTransform;

    bool IsTableActive() const { return isTableActive_; }
    // The direction the shells rise to: the table's up.
    glm::vec3 Up() const;
    void Activate(ShellSpawner& spawner, const std::optional<Pose>& from);
    // The pose its camera had.
    Pose Deactivate();

private:
    bool isTableActive_ = false;
};

}  // namespace Spatium
