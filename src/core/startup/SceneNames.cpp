#include "core/startup/SceneNames.h"

namespace Spatium {

std::string GameSceneName(std::int32_t axisType, std::int32_t gameModeNumber) {
    return std::string(axisType == kAxisTypeXYZ ? "3D-" : "") + "Game" + std::to_string(gameModeNumber);
}

}  // namespace Spatium
