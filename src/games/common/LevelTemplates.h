#pragma once
// The level templates of the games that have levels, by folder ("Prefabs/Levels/2D/",
// "Prefabs/Levels/3D/"): registered as object templates and listed per folder, since the level
// list shows every level of a folder.
#include <string>
#include <vector>

#include "engine/core/Templates.h"

namespace Spatium {

inline constexpr const char* kLevelFolder2D = "Prefabs/Levels/2D/";
inline constexpr const char* kLevelFolder3D = "Prefabs/Levels/3D/";

// Registers the template at folder + name.
void RegisterLevelTemplate(const std::string& folder, const std::string& name, Engine::Templates::Factory factory);
// The names of the levels in the folder, in name order.
std::vector<std::string> LevelTemplateNames(const std::string& folder);
void ClearLevelTemplates();

}  // namespace Spatium
