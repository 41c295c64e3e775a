#pragma once
// The shell game's rules that need no scene: where the shells of a grid stand, which table a
// grid is laid on, the axes label, the counts of a round without the estimation session and the
// points of a hit.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/rundata/AxisType.h"

namespace Engine {
class Random;
}

namespace Spatium {

class ShellGameStage;

// Local positions of the shells of a grid, numbered z outermost, then y, x innermost. An axis
// with one shell puts it in the middle of the area, otherwise the shells span min to max.
std::vector<glm::vec3> ShellGridPositions(glm::ivec3 counts, glm::vec3 min, glm::vec3 max, float spawnScale);

enum class ShellTableKind { XY, XZ, YZ, LargeXY, LargeXZ, LargeYZ };

// The table a grid is laid on; none when the counts fit no table (a single shell in 3D play),
// then the active table stays.
std::optional<ShellTableKind> ChooseShellTable(AxisType axisType, glm::ivec3 counts);

// "X" for (3, 1, 1), "ZY" for (1, 3, 3), ... ; empty for a single shell.
std::string AxesLabelKey(glm::ivec3 counts);

// The round's settings without the estimation session.
struct FixedRound {
    glm::ivec3 counts{1};
    std::int32_t swapAmount = 0;
    float shuffleStartTime = 0.0f;
    float swapDelay = 0.0f;
};
// std::invalid_argument "Invalid Axes Type: XYZ!" for XYZ, which only adaptive play serves.
FixedRound FixedRoundSettings(AxisType axisType, Engine::Random& random);

// A hit's points: ten times the stage item's (rescaled) difficulty in adaptive play, else the
// number of shells.
std::int32_t HitPoints(const ShellGameStage* stage, glm::ivec3 counts);

}  // namespace Spatium
