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
#include "games/pinata/PinataScenes.h"
#include "games/shell/ShellScenes.h"
#include "games/submarine/SubmarineScenes.h"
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
    PinataSceneOptions pinata;
    pinata.autoplay = dart.autoplay;
    pinata.autoplayInput = dart.autoplayInput;
    pinata.quitAtGameOver = dart.quitAtGameOver;
    RegisterPinataScenes(world, pinata);
    ShellSceneOptions shell;
    shell.autoplay = dart.autoplay;
    shell.autoplayInput = dart.autoplayInput;
    shell.quitAtGameOver = dart.quitAtGameOver;
    RegisterShellScenes(world, shell);
    SubmarineSceneOptions submarine;
    submarine.autoplay = dart.autoplay;
    submarine.autoplayInput = dart.autoplayInput;
    submarine.quitAtGameOver = dart.quitAtGameOver;
    RegisterSubmarineScenes(world, submarine);
    UfoSceneOptions ufo;
    ufo.autoplay = dart.autoplay;
    ufo.autoplayInput = dart.autoplayInput;
    ufo.quitAtGameOver = dart.quitAtGameOver;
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
