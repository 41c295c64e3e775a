#pragma once
// The item pools of the games, by name, so a pool can be judged exactly as a game builds it.
#include <optional>
#include <string>
#include <vector>

#include "ItemPoolFile.h"

namespace Spatium::CatSim {

// The pool of the named game ("dart", "pinata", "shell", "shell-x"..., "submarine", "submarine3d", "ufo"), or none for any other name.
std::optional<std::vector<ItemData>> GamePool(const std::string& name);

}  // namespace Spatium::CatSim
