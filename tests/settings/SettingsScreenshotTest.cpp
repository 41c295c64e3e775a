// The settings panels drawn at 720p: each panel sits in the middle over the dark background and
// its first entry shows the focus highlight. The PNGs are kept in the build folder to look at.
#include <gtest/gtest.h>

#include "MenuScreenshot.h"
#include "engine/ui/RectTransform.h"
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
    // Where the first entry is drawn, read from the layout (the list grows as screens come).
    glm::vec2 firstEntry{0.0f};
    const std::vector<Testing::MenuShot> shots = {
        {"settings.png", MenuType::SettingsView, {}, {}, [&] {
             if (Engine::GameObject* audio = Engine::World::Current()->Find("AudioButton")) {
                 firstEntry = Engine::RectOf(audio)->ScreenRect().center();
             }
         }},
        {"settings-audio.png", MenuType::AudioSettingsView, {}},
        {"settings-display.png", MenuType::DisplaySettingsView, {}},
        {"settings-language.png", MenuType::LanguageSettingsView, {}},
        {"settings-permissions.png", MenuType::PermissionsSettingsView, {}},
        {"about.png", MenuType::AboutView, {}},
    };
    const std::vector<std::string> drawn = Testing::RenderMenuShots(shots, Testing::Settled({"Ada"}), folder, *store);
    ASSERT_EQ(drawn.size(), shots.size());
    for (const std::string& path : drawn) {
        const Testing::Png png = Testing::LoadPng(path);
        ASSERT_EQ(png.width, 1280) << path;
        // The light panel beside the entries, the dark background at the edge.
        const glm::ivec3 panel = png.At(410, 360);
        const glm::ivec3 edge = png.At(8, 8);
        EXPECT_GT(panel.r + panel.g + panel.b, 600) << path;
        EXPECT_LT(edge.r + edge.g + edge.b, 400) << path;
    }
    // The settings view's first entry has the focus: amber, not the buttons' blue.
    const Testing::Png settings = Testing::LoadPng(drawn[0]);
    ASSERT_GT(firstEntry.y, 0.0f);
    const glm::ivec3 first = settings.At(static_cast<int>(firstEntry.x) - 150, static_cast<int>(firstEntry.y));
    EXPECT_GT(first.r, first.b) << first.r << "," << first.g << "," << first.b;
}

}  // namespace
