#pragma once
// The scene a run record of the menus starts: "{0}Game{1}" with "3D-" for the axis set XYZ, except
// for the shell game, whose one scene serves every axis set. The difficulty selection and the
// cheat sheets start games through it.
#include <string>

namespace Spatium {

class BaseRunData;

std::string GameSceneToStart(const BaseRunData& record);

}  // namespace Spatium
