/*
 * Builds the main-menu scene: the shared managers, then a camera, then the interface. When the
 * program was started with autoplay, the same scene load also starts a bot that walks the menus,
 * prints each screen it reaches and quits the program at the end. Development builds get a second
 * scene that runs into its game-over screen by itself.
 */
#include "app/MainMenuScene.h"

#include <cstdio>
#include <string>

#include "app/SharedManagers.h"
#include "campaign/FirstStartAutoplay.h"
#include "campaign/PracticeAutoplay.h"
#include "engine/app/App.h"
#include "core/startup/SceneNames.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "games/common/BotInput.h"
#include "ui/menus/IngameMenuManager.h"
#include "ui/menus/MainMenuManager.h"

namespace Spatium {
namespace {

void CreateCamera(glm::vec4 background) {
    auto* camera = Engine::GameObject::Create("Main Camera")->AddComponent<Engine::Camera>();
    camera->backgroundColor = background;
}

}  // namespace

void RegisterMainMenuScene(Engine::World& world) {
    world.RegisterScene(kMainMenuScene, [](Engine::SceneLoad&) {
        CreateGameManagers();
        CreateCamera({0.09f, 0.12f, 0.18f, 1.0f});
        CreateMainMenuInterface();
        Engine::App* app = Engine::App::Current();
        if (app && app->options().autoplay) {
            // An input name that is not recognised falls back to the mouse.
            BotInput::Start(BotInputKindFromName(app->options().autoplayInput).value_or(BotInputKind::Mouse));
            PracticeAutoplay::Settings autoplay;
            autoplay.otherMenu = FirstStartAutoplayStep;
            if (app->options().autoplayGame == "ufo") autoplay.gamePanel = "UfoPanel";
            autoplay.onFinished = [] {
                // Looked up again because this runs long after the scene load, when the pointer
                // from then may be stale.
                if (Engine::App* current = Engine::App::Current()) current->Quit();
            };
            // The walk's trace, in every build: the tests read which screens were reached.
            autoplay.onScreen = [](const std::string& screen) {
                std::printf("autoplay: screen %s\n", screen.c_str());
                // Flushed per line, so a reader on a pipe sees each screen at once.
                std::fflush(stdout);
            };
            StartPracticeAutoplay(std::move(autoplay));
        }
    });
}

void RegisterIngameMenuTestScene(Engine::World& world) {
#ifdef SPATIUM_DEV_BUILD
    // Pause with P or Escape-less OpenMenu binding; the game-over screen after ten seconds.
    world.RegisterScene("IngameMenuTest", [](Engine::SceneLoad&) {
        CreateGameManagers();
        CreateCamera({0.25f, 0.45f, 0.35f, 1.0f});
        IngameMenuManager* menu = CreateIngameMenuInterface();
        // The menu is passed as a parameter, which the coroutine frame keeps; a capture would die
        // with this temporary lambda before the routine resumes.
        menu->StartRoutine([](Engine::Handle<IngameMenuManager> manager) -> Engine::Routine {
            co_await Engine::WaitForSeconds{10.0f};
            if (manager) manager->DeclareGameOver("Test over", "Nothing was played.", true);
        }(menu));
    });
#else
    (void)world;
#endif
}

}  // namespace Spatium
