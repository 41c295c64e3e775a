#pragma once
namespace Engine {
class World;
}

namespace Spatium {

// The start scene until the menus exist: a calm background and the version.
void RegisterPlaceholderMainMenu(Engine::World& world);

}  // namespace Spatium
