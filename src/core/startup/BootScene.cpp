/*
 * Sets up the first scene and builds the object carrying the shared managers. The scene's content
 * is created by the callback when the scene loads, not at registration.
 */
#include "core/startup/BootScene.h"

#include "core/startup/DDOL.h"
#include "core/startup/GameManager.h"
#include "core/startup/LoadingScreen.h"
#include "core/startup/SceneNames.h"
#include "core/startup/StartMainMenu.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace Spatium {

void RegisterBootScene(Engine::World& world) {
    RegisterLoadingScreenTemplate();
    world.RegisterScene(kBootScene, [](Engine::SceneLoad&) {
        Engine::GameObject::Create("StartMainMenu")->AddComponent<StartMainMenu>();
    });
}

Engine::GameObject* CreateSharedManagersObject(StartupServices* services) {
    Engine::GameObject* managers = Engine::GameObject::Create("SharedManagers");
    managers->AddComponent<DDOL>();
    // With null services, GameManager chooses its own source in Start.
    managers->AddComponent<GameManager>(services);
    return managers;
}

}  // namespace Spatium
