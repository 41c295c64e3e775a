#pragma once
// Names of the scenes: the boot scene, the main menu, and one scene per game and axis set.
#include <cstdint>
#include <string>

namespace Spatium {

inline constexpr const char* kBootScene = "Boot";
inline constexpr const char* kMainMenuScene = "MainMenu";

// The number of the axis set XYZ, the only one with a scene of its own.
inline constexpr std::int32_t kAxisTypeXYZ = 6;

// "{0}Game{1}": {0} is "3D-" for the axis set XYZ and empty otherwise, {1} the game mode number;
// so Game5 is the pinata and 3D-Game1 the submarine in 3D.
std::string GameSceneName(std::int32_t axisType, std::int32_t gameModeNumber);

}  // namespace Spatium
