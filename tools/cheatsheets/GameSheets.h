#pragma once
// Each game's pictures for its cheat sheets: the shots of its scene and the diagrams over them,
// by the numbers its pages use.
#include <string>
#include <vector>

#include "SceneShot.h"

namespace CheatSheets {

std::vector<Shot> UfoShots();
std::vector<Shot> DartShots();
std::vector<Shot> PinataShots();
std::vector<Shot> ShellShots();
std::vector<Shot> SubmarineShots();

}  // namespace CheatSheets
