#pragma once
// The main-menu scene ("MainMenu") and, in development builds, a scene to try the in-game menu.
namespace Engine {
class World;
}

namespace Spatium {

void RegisterMainMenuScene(Engine::World& world);
void RegisterIngameMenuTestScene(Engine::World& world);

}  // namespace Spatium
