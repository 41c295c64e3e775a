#pragma once
// How the profile menu tells the statistics and achievements views which profile to show. Those
// views register here; until one does, the profile menu offers no entry for it.
#include <functional>
#include <string>

#include "core/startup/MenuType.h"

namespace Engine {
class GameObject;
}

namespace Spatium {

// Called with the newly opened panel and the selected profile's name.
using ProfileViewOpener = std::function<void(Engine::GameObject* panel, const std::string& profileName)>;

void RegisterProfileViewOpener(MenuType type, ProfileViewOpener opener);
// The opener of a view, or an empty function.
ProfileViewOpener FindProfileViewOpener(MenuType type);
void ClearProfileViewOpeners();

}  // namespace Spatium
