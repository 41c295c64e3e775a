#pragma once
// One shell of the grid: it drops into place when spawned, turns round its partner in a swap
// (a full turn back to where it was for a fake one), shows when it is the chosen one, and rises
// off its place when revealed, leaving the nut (if it has it) in view.
#include "engine/core/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Curve.h"
#include "engine/core/Handle.h"
#include "engine/core/Templates.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Spatium {

class ShellShuffler;

class ShellBehaviour : public Engine::Component {
public:
    static constexpr const char* kSelectedFlag = "isSelected";

    // Settings.
    Engine::Templates::Factory nutTemplate;
    Engine::Handle<Engine::GameObject> nutRoot;
    Engine::Handle<Engine::Animator> shellAnimator;
    Engine::Curve swapCurve = Engine::Curve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    Engine::Curve swapLiftCurve{{0.0f, 0.0f, 0.0f, 4.0f}, {0.5f, 1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, -4.0f, 0.0f}};
    float swapLiftHeight = 5.0f;
    float spawnHeight = 5.0f;
    Engine::Curve spawnCurve = Engine::Curve::EaseInOut(0.0f, 0.0f, 0.45f, 1.0f);

    Engine::GameObject* Nut() const { return nut_.Get(); }
    bool IsSwapping() const { return isSwapping_; }
    bool IsRevealed() const { return isRevealed_; }
    bool IsHovering() const { return isHovering_; }
    void SetHovering(bool value) { isHovering_ = value; }
    bool IsFakeSwapping() const { return isFakeSwapping_; }
    bool IsSpawning() const { return spawnProgress_ >= 0.0f; }
    glm::vec3 SpawnDirection() const { return spawnDirection_; }
    void SetSpawnDirection(const glm::vec3& value) { spawnDirection_ = value; }
    // Where the shell stands when it is not moving (its place on the table).
    glm::vec3 RestPosition() const { return spawnEndPosition_; }

    // Records the place the shell was put and lifts it above, so it drops in from its first frame.
    void PrepareSpawn();
    void AddNut();
    void StartSwap(ShellBehaviour& other, ShellShuffler& shuffler, bool fake);
    void Select();
    void UnSelect();
    void Reveal();

    void Update() override;

private:
    void StepSpawn(float dt);
    void StepSwap(float dt);
    bool Selected() const;

    Engine::Handle<Engine::GameObject> nut_;
    Engine::Handle<ShellShuffler> shuffler_;
    bool isSwapping_ = false;
    bool isRevealed_ = false;
    bool isHovering_ = false;
    glm::vec3 spawnDirection_{0.0f, 1.0f, 0.0f};
    float spawnProgress_ = 0.0f;  // a new shell drops into place
    bool reverseSpawn_ = false;
    bool endKnown_ = false;
    glm::vec3 swapStartPosition_{0.0f};
    glm::vec3 swapEndPosition_{0.0f};
    glm::vec3 swapMidwayPosition_{0.0f};
    glm::quat swapStartRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    float swapProgress_ = 0.0f;
    bool isFakeSwapping_ = false;
    glm::vec3 spawnEndPosition_{0.0f};
};

}  // namespace Spatium
