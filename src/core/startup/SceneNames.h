#pragma once
// Names of the scenes: the boot scene, the main menu, and one scene per game and axis set.
#include <cstdint>
#include <string>

#include "core/rundata/AxisType.h"

namespace Spatium {

class BaseRunData;

inline constexpr const char* kBootScene = "Boot";
inline constexpr const char* kMainMenuScene = "MainMenu";

// "{0}Game{1}": {0} is "3D-" for the axis set XYZ and empty otherwise, {1} the game mode number;
// so Game5 is the pinata and 3D-Game1 the submarine in 3D.
std::string GameSceneName(AxisType axisType, std::int32_t gameModeNumber);
// The scene that plays this run.
std::string GameSceneName(const BaseRunData& runData);

}  // namespace Spatium
