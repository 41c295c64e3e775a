#pragma once
// Lays out the round's grid of shells on the table that suits it, with the nut under one of
// them, and moves the view to that table when the grid needs another one.
#include <array>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "core/rundata/AxisType.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"

namespace Spatium {

class ShellBehaviour;
class ShellTable;

class ShellSpawner : public Engine::Component {
public:
    static constexpr const char* kZeroShells = "Each axis must contain at least a single shell!";
    // The table change waits this long for the camera's glide.
    static constexpr float kTableChangeSeconds = 2.0f;

    static ShellSpawner* Instance();

    // Settings.
    Engine::Handle<Engine::GameObject> cameraStartTransform;
    glm::vec3 minShellPos{-0.25f};
    glm::vec3 maxShellPos{0.25f};
    Engine::Templates::Factory shellTemplate;
    float spawnDelay = 0.1f;
    float spawnFinishedDelay = 0.5f;
    Engine::Handle<ShellTable> tableXY, tableXZ, tableYZ, tableLargeXY, tableLargeXZ, tableLargeYZ;
    static inline const glm::vec3 ShellScale{1.0f, 1.0f, 1.0f};
    // The axis set of the run (the table choice depends on it).
    AxisType axisType = AxisType::X;

    std::int32_t NumShellsX() const { return counts_.x; }
    std::int32_t NumShellsY() const { return counts_.y; }
    std::int32_t NumShellsZ() const { return counts_.z; }
    void SetNumShells(glm::ivec3 counts) { counts_ = counts; }
    glm::ivec3 NumShells() const { return counts_; }

    // Throws InvalidOperationError kZeroShells for a count of 0; the shells come after any table
    // change under way.
    void SpawnShellsStart();
    bool IsSpawnFinished() const { return isSpawnFinished_; }
    bool IsSwitchingTables() const { return switchingTables_; }
    // Starts the routine that picks the table for the counts and glides the view there.
    void UpdateTableAndCameraStart();
    // Removes the shells and the nut.
    void Cleanup();
    void RevealAll();
    // Exchanges the cells of the two shells.
    void Swap(ShellBehaviour& a, ShellBehaviour& b);
    // The cell of the shell, or (-1, -1, -1).
    glm::ivec3 GetShellIndex(const ShellBehaviour* shell) const;
    // The grid as it was laid out (not the next round's counts), and its shells.
    glm::ivec3 GridSize() const { return gridSize_; }
    ShellBehaviour* ShellAt(glm::ivec3 cell) const;
    std::vector<ShellBehaviour*> AllShells() const;
    std::int32_t ShellIndexWithNut() const { return shellIndexWithNut_; }

    ShellTable* Table() const;
    // The active table's scale; 1 while there is none.
    float SpawnScale() const;
    // (min x, max x, min y, max y, min z, max z) × SpawnScale.
    std::array<float, 6> GetSpawnExtentLocal() const;

    // The source of the nut's shell and the shells' turns (a fixed seed makes a run reproducible).
    Engine::Random& random() { return random_; }

    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Routine SpawnShells();
    Engine::Routine UpdateTableAndCamera();
    ShellTable* PickTable() const;

    glm::ivec3 counts_{3, 1, 3};
    glm::ivec3 gridSize_{0};
    std::vector<Engine::Handle<ShellBehaviour>> shells_;
    Engine::Handle<ShellTable> table_;
    Engine::Handle<Engine::GameObject> shellParent_;
    bool isSpawnFinished_ = false;
    bool switchingTables_ = false;
    std::int32_t shellIndexWithNut_ = -1;
    Engine::Random random_;
};

}  // namespace Spatium
