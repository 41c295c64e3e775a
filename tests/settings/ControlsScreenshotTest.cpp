// The controls menu as a player sees it at 720p, in English and German, and the popup that
// names a key bound elsewhere. The pictures stay in the build folder to be looked at.
#include <gtest/gtest.h>

#include "MenuScreenshot.h"
#include "engine/input/InputManager.h"
#include "settings/ControlsMenu.h"
#include "settings/SettingsMenus.h"
#include "settings/UIRebindKey.h"

namespace Spatium {
namespace {

class ControlsScreenshotTest : public Testing::MenuScreensFixture {};

ControlsMenu* ShownControls() {
    for (ControlsMenu* menu : Engine::World::Current()->FindObjectsOfType<ControlsMenu>()) return menu;
    return nullptr;
}

TEST_F(ControlsScreenshotTest, ControlsMenu) {
    RegisterSettingsMenus();
    auto german = [] { PersistenceManager::Instance()->SetCurrentLanguage(Language::German); };
    std::vector<Testing::MenuShot> shots = {
        {"controls_menu.png", MenuType::ControlsSettingsView, {}, {}, {}},
        {"controls_binding.png", MenuType::ControlsSettingsView, {}, [] {
             if (ControlsMenu* menu = ShownControls()) menu->rebindButtons()[2]->RebindKey();
         }, {}},
        {"controls_menu_de.png", MenuType::ControlsSettingsView, german, [] {
             // The controller part, further down the list.
             if (ControlsMenu* menu = ShownControls()) menu->rebindButtons()[26]->button->Select();
         }, {}},
    };
    const auto drawn = Testing::RenderMenuShots(shots, Testing::Settled({"Ada"}), folder, *store);
    ASSERT_EQ(drawn.size(), shots.size());
    for (const std::string& path : drawn) {
        const Testing::Png png = Testing::LoadPng(path);
        ASSERT_GT(png.width, 0) << path;
        EXPECT_NE(png.At(png.width / 2, png.height / 2), png.At(4, 4)) << path;
    }
}

}  // namespace
}  // namespace Spatium
