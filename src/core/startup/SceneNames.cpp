/*
 * Both overloads end in the one taking plain values, so names agree however they are asked for;
 * whether such a scene is registered is not checked.
 */
#include "core/startup/SceneNames.h"

#include "core/rundata/BaseRunData.h"

namespace Spatium {

std::string GameSceneName(AxisType axisType, std::int32_t gameModeNumber) {
    return std::string(axisType == AxisType::XYZ ? "3D-" : "") + "Game" + std::to_string(gameModeNumber);
}

std::string GameSceneName(const BaseRunData& runData) {
    return GameSceneName(runData.AxisType(), runData.GameModeNumber());
}

}  // namespace Spatium
