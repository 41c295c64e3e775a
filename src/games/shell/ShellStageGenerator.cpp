/*
 * Turns an axis set into the list of shell stages and, through ShellItemPool, into the items they
 * yield. SetAxisType first cuts the count lists down to the set, then GenerateStages combines them
 * plane by plane with the delays and start times.
 */
#include "games/shell/ShellStageGenerator.h"

#include "games/shell/ShellGameStage.h"

namespace Spatium {

ShellStageGenerator::ShellStageGenerator(AxisType axisType) { SetAxisType(axisType); }

// Lists are only narrowed here: going from X to XYZ on the same generator leaves Y and Z at [1],
// so a wider set needs a new generator or refilled lists.
void ShellStageGenerator::SetAxisType(AxisType axisType) {
    axisType_ = axisType;
    const std::vector<std::int32_t> one{1};
    const bool x = axisType == AxisType::X || axisType == AxisType::XY || axisType == AxisType::XZ ||
                   axisType == AxisType::XYZ;
    const bool y = axisType == AxisType::Y || axisType == AxisType::XY || axisType == AxisType::ZY ||
                   axisType == AxisType::XYZ;
    const bool z = axisType == AxisType::Z || axisType == AxisType::XZ || axisType == AxisType::ZY ||
                   axisType == AxisType::XYZ;
    if (!x) numShellsX = one;
    if (!y) numShellsY = one;
    if (!z) numShellsZ = one;
}

// The public lists are read at the time of the call, so changes made to them beforehand count.
// With the default lists, X gives 6 lines in each of two planes and nothing in the third: 12 grids
// x 7 delays x 3 starts = 252 stages.
Tarvex::StageList ShellStageGenerator::GenerateStages() {
    const std::vector<std::int32_t> one{1};
    using Lists = const std::vector<std::int32_t>*;
    // The three planes, each walked first list outermost.
    const Lists patterns[3][3] = {
        {&numShellsX, &numShellsY, &one},
        {&numShellsX, &one, &numShellsZ},
        {&one, &numShellsY, &numShellsZ},
    };
    Tarvex::StageList stages;
    for (const auto& pattern : patterns) {
        for (std::int32_t x : *pattern[0]) {
            for (std::int32_t y : *pattern[1]) {
                for (std::int32_t z : *pattern[2]) {
                    // Bigger grids get more swaps: 3 x 1 x 3 gets 7. With counts of at least 1, a
                    // sum of 3 can only be 1 x 1 x 1.
                    const std::int32_t swapAmount = x + y + z;
                    if (swapAmount == 3) continue;  // a single shell is no task
                    for (float delay : swapDelays) {
                        for (float start : shuffleStartTimes) {
                            stages.push_back(std::make_shared<ShellGameStage>(x, y, z, swapAmount, delay, start));
                        }
                    }
                }
            }
        }
    }
    return stages;
}

Tarvex::ItemList ShellItemPool(AxisType axisType, Tarvex::StageList* stagesOut) {
    ShellStageGenerator generator(axisType);
    Tarvex::StageList stages = generator.GenerateStages();
    Tarvex::ItemList items;
    items.reserve(stages.size());
    for (const auto& stage : stages) {
        for (const auto& item : stage->GenItems(Tarvex::AbilityType::SHELL_MODE2D_XYZ, {}, {}, {})) {
            items.push_back(item);
        }
    }
    // Moved out only once the loop has finished with the stages; a null stagesOut drops the list.
    if (stagesOut) *stagesOut = std::move(stages);
    return items;
}

}  // namespace Spatium
