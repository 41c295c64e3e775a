/*
 * Walks one table that ties each menu type to a template path and a Build function. The same path
 * goes to the template registry and to the menu managers, which links a type to the function that
 * builds its panel. SettingsMenu::CanOpen asks the managers about these types, so registration has
 * to come before the settings view is built.
 */
#include "settings/SettingsMenus.h"

#include "engine/core/Templates.h"
#include "settings/AboutMenu.h"
#include "settings/AudioSettingsMenu.h"
#include "settings/ControlsMenu.h"
#include "settings/GraphicsSettingsMenu.h"
#include "settings/LanguageSettingsMenu.h"
#include "settings/PermissionsSettingsMenu.h"
#include "settings/SettingsMenu.h"
#include "ui/menus/IngameMenuManager.h"
#include "ui/menus/MainMenuManager.h"

namespace Spatium {
namespace {

struct View {
    MenuType type;
    const char* path;
    Engine::Templates::Factory build;
    // When false, the in-game manager is not told of the panel, so the settings view in a game
    // scene offers no button for it.
    bool inGame;
};

}  // namespace

void RegisterSettingsMenus() {
    const View views[] = {
        {MenuType::SettingsView, SettingsMenu::kTemplate, SettingsMenu::Build, true},
        {MenuType::AudioSettingsView, AudioSettingsMenu::kTemplate, AudioSettingsMenu::Build, true},
        {MenuType::DisplaySettingsView, GraphicsSettingsMenu::kTemplate, GraphicsSettingsMenu::Build, false},
        {MenuType::ControlsSettingsView, ControlsMenu::kTemplate, ControlsMenu::Build, false},
        {MenuType::LanguageSettingsView, LanguageSettingsMenu::kTemplate, LanguageSettingsMenu::Build, true},
        {MenuType::PermissionsSettingsView, PermissionsSettingsMenu::kTemplate, PermissionsSettingsMenu::Build, true},
        {MenuType::AboutView, AboutMenu::kTemplate, AboutMenu::Build, false},
    };
    for (const View& view : views) {
        Engine::Templates::Register(view.path, view.build);
        MainMenuManager::RegisterViewTemplate(view.type, view.path);
        if (view.inGame) IngameMenuManager::RegisterPanelTemplate(view.type, view.path);
    }
}

}  // namespace Spatium
