/*
 * Keeps the level names of each folder in a sorted set beside the factories registered with
 * Engine::Templates, so a name registered twice is listed once.
 */
#include "games/common/LevelTemplates.h"

#include <map>
#include <set>

namespace Spatium {
namespace {

std::map<std::string, std::set<std::string>>& Folders() {
    static std::map<std::string, std::set<std::string>> folders;
    return folders;
}

}  // namespace

void RegisterLevelTemplate(const std::string& folder, const std::string& name, Engine::Templates::Factory factory) {
    // Joined without a separator, so folder has to end in its own slash.
    Engine::Templates::Register(folder + name, std::move(factory));
    Folders()[folder].insert(name);
}

std::vector<std::string> LevelTemplateNames(const std::string& folder) {
    const auto it = Folders().find(folder);
    if (it == Folders().end()) return {};
    return {it->second.begin(), it->second.end()};
}

// Only the name lists are emptied; Engine::Templates is not touched here.
void ClearLevelTemplates() { Folders().clear(); }

}  // namespace Spatium
