#pragma once
// The 3D dart game: instead of a board an arena of 2x2x2 or 3x3x3 cubes; one cube is the hidden
// goal, found by sound and selected with a movable cursor cube.
#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "engine/render/Material.h"
#include "games/dart/Mode2Manager.h"

namespace Spatium {

class Mode2Manager3D : public Mode2Manager {
public:
    static constexpr int kMaterialEntered = 0;
    static constexpr int kMaterialNeutral = 1;
    static constexpr int kMaterialRevealed = 2;

    Mode2Manager3D(DartServices services, std::shared_ptr<GM2RunData> runToLoad);

    static Mode2Manager3D* Instance();

    // A negative fixedCube draws the goal cube at random; one beyond the arena raises
    // std::out_of_range "Fixed Cube Number out of Range!".
    void PrepareNextRound(int fixedCube) override;
    void Awake() override;
    bool PositionValid(int mode) override;
    bool DetermineRoundResult() override;
    bool CheckIncreasedDifficulty() override;
    void LoadDifficulty() override;
    void OnDestroy() override;
    bool IsAdaptive() const override { return false; }

    // 0 also makes the cube the last one entered; a number outside 0..2 raises std::out_of_range
    // "Materials number not in materials array".
    void ChangeCubeMaterial(Engine::GameObject* cube, int materialNo);
    // The first run of decimal digits in text; std::invalid_argument when there is none.
    static int GetIntFromString(const std::string& text);

    // An arena of perSide^3 unit boxes scaled to cubeSize, spacing apart, centred on the origin.
    static Engine::GameObject* BuildCubeArena(const std::string& name, int perSide, float spacing, float cubeSize,
                                              std::shared_ptr<Engine::Material> material);

    // 0 entered, 1 neutral, 2 revealed goal.
    std::array<std::shared_ptr<Engine::Material>, 3> materials;
    Engine::Handle<Engine::GameObject> cubeFor3Times3Times3;
    Engine::Handle<Engine::GameObject> cubeFor2Times2Times2;
    // The cursor cube.
    Engine::Handle<Engine::GameObject> cursor;

    Engine::GameObject* CurrentCubeArena() const { return currentCubeArena_.Get(); }
    bool IsCube2By2Active() const { return isCube2By2Active_; }
    Engine::GameObject* CurrentCube() const { return currentCube_.Get(); }
    Engine::GameObject* LastEnteredCube() const { return lastEnteredCube_.Get(); }
    int CurrentCubeNumber() const { return currentCubeNumber_; }
    // The index of the last entered cube in the current arena, or -1.
    int LastEnteredCubeNumber() const;
    int CubeCount() const;
    std::optional<glm::vec3> CubePosition(int index) const;
    std::optional<glm::vec3> CursorPosition() const;
    const std::deque<std::int32_t>& IncreaseCubes() const { return increaseCubes_; }

protected:
    bool SelectionThisFrame() override;
    void ActivateArena(bool twoByTwo);

private:
    Engine::Handle<Engine::GameObject> currentCubeArena_;
    bool isCube2By2Active_ = true;
    int currentCubeNumber_ = -1;
    glm::vec3 currentCubePosition_{0.0f};
    Engine::Handle<Engine::GameObject> currentCube_;
    Engine::Handle<Engine::GameObject> lastEnteredCube_;
    std::deque<std::int32_t> increaseCubes_;
};

}  // namespace Spatium
