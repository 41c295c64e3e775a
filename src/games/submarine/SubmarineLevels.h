#pragma once
// The hand-made courses: data files (assets/levels/submarine/*.json) turned into level templates
// of the level list's folders ("Prefabs/Levels/2D/", "Prefabs/Levels/3D/"), each with its
// LevelInfo. A file holds:
//   {"LevelInfo": {"levelName": key, "description": key, "levelID": n}, "folder": "2D" or "3D",
//    "checkpoints": [{"position": [x, y, z], "radius": r}, ...],   // the last one is the target
//    "obstacles": [{"position": [x, y, z], "radius": r, "mine": bool}, ...]}
// Positions are relative to the spawn; a bad file is reported and left out.
#include <filesystem>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/rundata/RunDataJson.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace Spatium {

struct SubmarineLevelData {
    struct Point {
        glm::vec3 position{0.0f};
        float radius = 1.0f;
        bool mine = false;
    };
    RunDataJson::Json info;  // the LevelInfo fields
    bool is3D = false;
    std::vector<Point> checkpoints;  // the last one is the target
    std::vector<Point> obstacles;
};

// Raises std::invalid_argument for a malformed description (fewer than two checkpoints, a
// position that is not three numbers, a radius that is not positive, ...).
SubmarineLevelData ParseSubmarineLevel(const RunDataJson::Json& level);
Engine::GameObject* BuildSubmarineLevel(const SubmarineLevelData& data, Engine::Transform* parent);

// Reads every level file of the folder and registers its template; returns the template paths.
std::vector<std::string> RegisterSubmarineLevels(const std::filesystem::path& folder);
// The levels folder among the streaming assets.
std::filesystem::path SubmarineLevelFolder();

}  // namespace Spatium
