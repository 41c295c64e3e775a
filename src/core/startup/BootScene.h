#pragma once
// The boot scene and the shared managers' object of the main menu scene.
namespace Engine {
class GameObject;
class World;
}  // namespace Engine

namespace Spatium {

class StartupServices;

// Registers the boot scene (kBootScene), which holds only StartMainMenu, and the loading screen
// template that scene changes show.
void RegisterBootScene(Engine::World& world);

// Creates the object that carries the shared managers, with DDOL and GameManager on it; the
// main menu scene's builder calls this and adds the other shared managers to the object.
// On a second visit of the main menu the new object removes itself (DDOL).
Engine::GameObject* CreateSharedManagersObject(StartupServices* services = nullptr);

}  // namespace Spatium
