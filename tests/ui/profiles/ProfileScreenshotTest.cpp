// The profile screens drawn at 720p: the add-profile view of a first start and the profile list.
// The PNGs are kept in the build folder to look at.
#include <gtest/gtest.h>

#include "../../settings/MenuScreenshot.h"
#include "ui/profiles/ProfileMenus.h"

namespace {

using namespace Spatium;

class ProfileScreenshotTest : public Testing::MenuScreensFixture {
protected:
    void SetUp() override {
        MenuScreensFixture::SetUp();
        RegisterProfileMenus();
    }
};

TEST_F(ProfileScreenshotTest, FirstStartAddProfileView) {
    Testing::MenuShot shot;
    shot.path = std::string(SPATIUM_BINARY_DIR) + "/add-profile.png";
    // Language and permissions settled, no profile: start-up leads to the add-profile view.
    shot.prepare = [](PersistenceManager& persistence) {
        persistence.Settings().Language = Language::English;
        persistence.Settings().HasAskedForPermissions = true;
    };
    ASSERT_TRUE(Testing::RenderMenuShot(shot, folder, *store));
    const Testing::Png png = Testing::LoadPng(shot.path);
    ASSERT_EQ(png.width, 1280);
    const glm::ivec3 middle = png.At(640, 360);
    EXPECT_GT(middle.r + middle.g + middle.b, 450);
}

TEST_F(ProfileScreenshotTest, ProfileListWithTheCurrentProfileInTheMiddle) {
    Testing::MenuShot shot;
    shot.path = std::string(SPATIUM_BINARY_DIR) + "/profiles.png";
    shot.prepare = Testing::Settled({"Ada", "Björn", "Cleo"});
    shot.open = [](MainMenu& main) { main.ChangeMenu(MenuType::ProfileView); };
    ASSERT_TRUE(Testing::RenderMenuShot(shot, folder, *store));
    const Testing::Png png = Testing::LoadPng(shot.path);
    ASSERT_EQ(png.width, 1280);
}

}  // namespace
