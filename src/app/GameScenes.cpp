#include "app/GameScenes.h"

#include "app/MainMenuScene.h"
#include "campaign/PracticeMenus.h"
#include "core/startup/BootScene.h"
#include "core/startup/SceneNames.h"
#include "engine/app/CommandLine.h"
#include "engine/core/World.h"
#include "engine/navigation/NavigationShowcase.h"
#include "engine/physics/PhysicsShowcase.h"
#include "engine/render/RenderShowcase.h"
#include "engine/ui/WidgetGallery.h"
#include "games/dart/DartScenes.h"
#include "games/dart/Mode2Manager.h"
#include "games/ufo/UfoScenes.h"
#include "settings/SettingsMenus.h"
#include "ui/menus/CreditsMenu.h"
#include "ui/profiles/ProfileMenus.h"

namespace Spatium {

void RegisterGameScenes(Engine::World& world, const Engine::AppOptions& options) {
    // Screens first: the main view offers only the entries whose screens exist.
    RegisterProfileMenus();
    RegisterSettingsMenus();
    RegisterPracticeMenus();
    RegisterCreditsViewTemplate();
    RegisterBootScene(world);
    RegisterMainMenuScene(world);
    RegisterIngameMenuTestScene(world);
    DartSceneOptions dart;
    dart.autoplay = options.autoplay;
    dart.autoplayInput = BotInputKindFromName(options.autoplayInput).value_or(BotInputKind::Mouse);
    // Started from the menus, the menu bot ends the program; started directly, the game does.
    dart.quitAtGameOver = !options.scene.empty();
    RegisterDartScenes(world, dart);
    UfoSceneOptions ufo;
    ufo.autoplay = options.autoplay;
    ufo.autoplayInput = BotInputKindFromName(options.autoplayInput).value_or(BotInputKind::Keyboard);
    ufo.quitAtGameOver = !options.scene.empty();
    RegisterUfoScenes(world, ufo);
    // Looking-glass scenes for the renderer, the widgets, navigation and physics.
    Engine::RegisterRenderShowcaseScene(world);
    Engine::RegisterWidgetGalleryScene(world);
    Engine::RegisterNavigationShowcaseScene(world);
    Engine::RegisterPhysicsShowcaseScene(world);
}

std::string FirstScene() { return kBootScene; }

std::string SceneList(const Engine::World& world) {
    std::string list;
    for (const std::string& name : world.SceneNames()) {
        if (!list.empty()) list += ", ";
        list += name;
    }
    return list;
}

}  // namespace Spatium
