/*
 * Works out a round's numbers from plain values: grid positions, the table's kind, the axes label,
 * the settings of a fixed round and a hit's points. The functions keep no state between calls; the
 * shell counts per axis run through all of them, and chance enters only through the Random handed
 * to FixedRoundSettings.
 */
#include "games/shell/ShellRules.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/Random.h"
#include "games/shell/ShellGameStage.h"

namespace Spatium {

std::vector<glm::vec3> ShellGridPositions(glm::ivec3 counts, glm::vec3 min, glm::vec3 max, float spawnScale) {
    std::vector<glm::vec3> positions;
    if (counts.x < 1 || counts.y < 1 || counts.z < 1) return positions;
    glm::vec3 spacing(0.0f);
    for (int a = 0; a < 3; ++a) {
        // n shells leave n - 1 gaps. An axis with one shell is left out, as it would divide by
        // zero.
        if (counts[a] > 1) spacing[a] = (max[a] - min[a]) / static_cast<float>(counts[a] - 1);
    }
    positions.reserve(static_cast<std::size_t>(counts.x * counts.y * counts.z));
    for (int z = 0; z < counts.z; ++z) {
        for (int y = 0; y < counts.y; ++y) {
            for (int x = 0; x < counts.x; ++x) {
                const glm::ivec3 index(x, y, z);
                glm::vec3 offset;
                for (int a = 0; a < 3; ++a) {
                    offset[a] = counts[a] == 1 ? (max[a] - min[a]) / 2.0f : spacing[a] * static_cast<float>(index[a]);
                }
                // The scale acts on min as well as on the offset, so the grid grows about the
                // local origin: 3 shells from -0.2 to 0.2 at scale 6 stand at -1.2, 0 and 1.2.
                positions.push_back(spawnScale * (min + offset));
            }
        }
    }
    return positions;
}

std::optional<ShellTableKind> ChooseShellTable(AxisType axisType, glm::ivec3 c) {
    std::optional<ShellTableKind> table;
    switch (axisType) {
        case AxisType::X:
        case AxisType::XZ: table = ShellTableKind::XZ; break;
        case AxisType::Y:
        case AxisType::XY: table = ShellTableKind::XY; break;
        case AxisType::Z:
        case AxisType::ZY: table = ShellTableKind::YZ; break;
        case AxisType::XYZ:
            // In 3D play the axes that hold more than one shell decide: (3, 1, 2) takes XZ, (1, 3,
            // 2) takes YZ, and (3, 3, 3) takes XY although it also has depth.
            if (c.x > 1) {
                table = c.y > 1 ? ShellTableKind::XY : ShellTableKind::XZ;
            } else if (c.y > 1) {
                table = c.z > 1 ? ShellTableKind::YZ : ShellTableKind::XY;
            } else if (c.z >= 2) {
                table = ShellTableKind::XZ;
            }
            break;
    }
    if (!table) return table;
    // Five shells still fit the normal table, six need the large one. Only the table's own two
    // axes are tested, so (3, 3, 7) stays on XY.
    if (*table == ShellTableKind::XY && (c.x > 5 || c.y > 5)) return ShellTableKind::LargeXY;
    if (*table == ShellTableKind::XZ && (c.x > 5 || c.z > 5)) return ShellTableKind::LargeXZ;
    if (*table == ShellTableKind::YZ && (c.y > 5 || c.z > 5)) return ShellTableKind::LargeYZ;
    return table;
}

std::string AxesLabelKey(glm::ivec3 counts) {
    std::string key;
    if (counts.x >= 2) key += "X";
    if (counts.y >= 2) key += "Y";
    if (counts.z >= 2) key += "Z";
    // Letters are joined in x, y, z order, so this one pair is turned round to match the axis
    // type's ZY.
    return key == "YZ" ? "ZY" : key;
}

FixedRound FixedRoundSettings(AxisType axisType, Engine::Random& random) {
    FixedRound round;
    // The upper bound is left out, giving 2, 3 or 4, just as Range(0, 3) below gives a valid index
    // into three choices.
    auto twoToFour = [&] { return random.Range(2, 5); };
    auto lineY = [&] {
        constexpr std::int32_t kChoices[3] = {2, 3, 5};
        return kChoices[random.Range(0, 3)];
    };
    switch (axisType) {
        case AxisType::X: round.counts.x = twoToFour(); break;
        case AxisType::Y: round.counts.y = lineY(); break;
        case AxisType::Z: round.counts.z = twoToFour(); break;
        case AxisType::XY:
            round.counts.x = twoToFour();
            round.counts.y = lineY();
            break;
        case AxisType::XZ:
            round.counts.x = twoToFour();
            round.counts.z = twoToFour();
            break;
        case AxisType::ZY:
            round.counts.y = lineY();
            round.counts.z = twoToFour();
            break;
        case AxisType::XYZ:
            throw std::invalid_argument(std::string("Invalid Axes Type: ") + AxisTypeName(axisType) + "!");
    }
    // Axes not in play still count 1 each: a line of 3 shells gives 3 + 1 + 1 + 1 = 6 swaps.
    round.swapAmount = round.counts.x + round.counts.y + round.counts.z + 1;
    round.shuffleStartTime = -99999.0f;  // the start of the speed curve
    round.swapDelay = 0.6f;
    return round;
}

std::int32_t HitPoints(const ShellGameStage* stage, glm::ivec3 counts) {
    // Needs exactly one item; no stage, an empty one or several items fall through to the number
    // of shells.
    if (stage && !stage->Items().empty() && stage->Items().size() < 2) {
        // Rounded down: a difficulty of 0.47 gives 4 points, and one between 0 and 0.1 gives none.
        return static_cast<std::int32_t>(std::floor(10.0f * stage->Items().front()->Difficulty()));
    }
    return counts.x * counts.y * counts.z;
}

}  // namespace Spatium
