#include "app/GameScenes.h"

#include "app/MainMenuScene.h"
#include "campaign/CampaignMenu.h"
#include "campaign/CheatSheetManager.h"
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
#include "ui/scores/ScoresMenus.h"

namespace Spatium {

namespace {

// Every game's scenes take the app's bot and its input the same way.
template <typename Options>
Options GameSceneOptions(const Engine::AppOptions& app) {
    Options scene;
    scene.autoplay = app.autoplay;
    scene.autoplayInput = BotInputKindFromName(app.autoplayInput).value_or(BotInputKind::Mouse);
    // Started from the menus, the menu bot ends the program; started directly, the game does.
    scene.quitAtGameOver = !app.scene.empty();
    return scene;
}

}  // namespace

void RegisterGameScenes(Engine::World& world, const Engine::AppOptions& options) {
    // Screens first: the main view offers only the entries whose screens exist.
    RegisterProfileMenus();
    RegisterSettingsMenus();
    RegisterPracticeMenus();
    RegisterCampaignMenu();
    RegisterCheatSheets();
    RegisterCreditsViewTemplate();
    RegisterScoresMenus();
    RegisterBootScene(world);
    RegisterMainMenuScene(world);
    RegisterIngameMenuTestScene(world);
    RegisterDartScenes(world, GameSceneOptions<DartSceneOptions>(options));
    RegisterPinataScenes(world, GameSceneOptions<PinataSceneOptions>(options));
    RegisterShellScenes(world, GameSceneOptions<ShellSceneOptions>(options));
    RegisterSubmarineScenes(world, GameSceneOptions<SubmarineSceneOptions>(options));
    RegisterUfoScenes(world, GameSceneOptions<UfoSceneOptions>(options));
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
