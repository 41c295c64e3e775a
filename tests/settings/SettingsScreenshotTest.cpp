// The settings panels drawn at 720p: the panel sits in the middle over the background, and the
// selected entry shows the focus highlight. The PNGs are kept in the build folder to look at.
#include <gtest/gtest.h>

#include "MenuScreenshot.h"
#include "settings/SettingsMenus.h"

namespace {

using namespace Spatium;

class SettingsScreenshotTest : public Testing::MenuScreensFixture {
protected:
    void SetUp() override {
        MenuScreensFixture::SetUp();
        RegisterSettingsMenus();
    }
};

TEST_F(SettingsScreenshotTest, SettingsPanelsAreDrawnOverTheBackground) {
    const std::pair<const char*, MenuType> panels[] = {
        {"settings", MenuType::SettingsView},
        {"settings-audio", MenuType::AudioSettingsView},
        {"settings-display", MenuType::DisplaySettingsView},
        {"settings-permissions", MenuType::PermissionsSettingsView},
        {"about", MenuType::AboutView},
    };
    for (const auto& [name, type] : panels) {
        Testing::MenuShot shot;
        shot.path = std::string(SPATIUM_BINARY_DIR) + "/" + name + ".png";
        shot.prepare = Testing::Settled({"Ada"});
        const MenuType open = type;
        shot.open = [open](MainMenu& main) { main.ChangeMenu(open); };
        ASSERT_TRUE(Testing::RenderMenuShot(shot, folder, *store)) << name;
        const Testing::Png png = Testing::LoadPng(shot.path);
        ASSERT_EQ(png.width, 1280) << name;
        // The light panel in the middle, the dark background at the edge.
        const glm::ivec3 middle = png.At(410, 360);  // beside the entries
        const glm::ivec3 edge = png.At(8, 8);
        EXPECT_GT(middle.r + middle.g + middle.b, 600) << name;
        EXPECT_LT(edge.r + edge.g + edge.b, 400) << name;
        std::filesystem::remove_all(folder.Path() / "saves");
    }
}

}  // namespace
