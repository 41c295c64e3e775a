#pragma once
// The course's pieces: the checkpoints (Trackable) and their reference areas (Background), with
// the checks of hand-made courses (CheckpointBackground, StartBackground). Each reacts only to
// the volumes of its scene's kind: plane volumes in the plane scene, 3D volumes in 3D.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace Engine {
class ColliderBase;
}

namespace Spatium {

class SubmarineGameManager;

// The number in an object name like "Checkpoint (3)", or none; an engine copy ("(Clone)") and
// anything without exactly one pair of parentheses give none. Never throws.
std::optional<std::int32_t> NumberFromObjectName(const std::string& name);

// Whether the manager's scene is the 3D one (so 3D volumes count there, plane volumes elsewhere).
bool Is3DScene();
// The volume counts in this scene and belongs to an object tagged tag.
bool CountsHere(const Engine::ColliderBase& other, bool otherIs2D, const char* tag);

class Trackable : public Engine::Component {
public:
    std::int32_t Number() const { return number; }
    void Number(std::int32_t value) { number = value; }

    void Awake() override;
    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerEnter2D(Engine::Collider2D& other) override;
    // Staying counts too: the submarine may already be inside a checkpoint when it becomes the next.
    void OnTriggerStay(Engine::Collider& other) override;
    void OnTriggerStay2D(Engine::Collider2D& other) override;

    std::int32_t number = 0;

private:
    void Entered();
};

class Background : public Engine::Component {
public:
    bool IsActive() const { return isActive_; }
    void IsActive(bool value) { isActive_ = value; }
    // Its edge length in world units (the trigger volume's side times the scale).
    float EdgeLength() const;

    void Awake() override;
    void OnTriggerExit(Engine::Collider& other) override;
    void OnTriggerExit2D(Engine::Collider2D& other) override;

private:
    void Left();
    bool isActive_ = false;
};

// Throws std::runtime_error when a run checks the course and the area saw contacts but not its
// next checkpoint.
class CheckpointBackground : public Engine::Component {
public:
    void Awake() override;
    void OnTriggerStay(Engine::Collider& other) override;
    void OnTriggerStay2D(Engine::Collider2D& other) override;
    void LateUpdate() override;

    bool started = false;
    bool nextCheckPoint = false;

private:
    void Stay(Engine::GameObject* other, bool is2D);
    Engine::Handle<Trackable> ownCheckpoint_;
};

class StartBackground : public Background {
public:
    void OnTriggerStay(Engine::Collider& other) override;
    void OnTriggerStay2D(Engine::Collider2D& other) override;
    void LateUpdate() override;

    bool started = false;
    bool nextCheckPoint = false;

private:
    void Stay(Engine::GameObject* other, bool is2D);
};

// Throws std::runtime_error with the validation's message when a course's area does not contain
// the next checkpoint; a standalone check of a built level (the same rule the two components
// apply while a level runs): every checkpoint's area holds the next, the spawn's holds number 0.
void ValidateCourse(Engine::GameObject& level, Engine::GameObject& spawn);

}  // namespace Spatium
