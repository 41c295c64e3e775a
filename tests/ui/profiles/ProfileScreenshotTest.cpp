// The profile screens drawn at 720p: the profile list with the current profile large in the
// middle, the add-profile view of a later profile (with its back button) and of a first start.
// The PNGs are kept in the build folder.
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

TEST_F(ProfileScreenshotTest, ProfileListAndFirstStartAddProfileView) {
    const std::vector<Testing::MenuShot> shots = {
        {"profiles.png", MenuType::ProfileView, {}},
        {"add-another-profile.png", MenuType::AddProfileView, {}},
        {"add-profile.png", MenuType::AddProfileView,
         [] {
             if (GameManager* gameManager = GameManager::Instance()) gameManager->SetFirstProfileCreation(true);
         }},
    };
    const std::vector<std::string> drawn =
        Testing::RenderMenuShots(shots, Testing::Settled({"Ada", "Björn", "Cleo"}), folder, *store);
    ASSERT_EQ(drawn.size(), shots.size());
    const Testing::Png profiles = Testing::LoadPng(drawn[0]);
    ASSERT_EQ(profiles.width, 1280);
    // The current profile's panel in the middle is focused (amber); its neighbour is blue.
    const glm::ivec3 middle = profiles.At(640, 230);
    const glm::ivec3 neighbour = profiles.At(920, 320);
    EXPECT_GT(middle.r, middle.b) << middle.r << "," << middle.g << "," << middle.b;
    EXPECT_GT(neighbour.b, neighbour.r) << neighbour.r << "," << neighbour.g << "," << neighbour.b;
    // A later new profile has a back button too, inside the panel: its light colour below it.
    const Testing::Png another = Testing::LoadPng(drawn[1]);
    const glm::ivec3 back = another.At(640, 502);
    const glm::ivec3 belowBack = another.At(640, 546);
    EXPECT_GT(back.b, back.r) << "back button: " << back.r << "," << back.g << "," << back.b;
    EXPECT_GT(belowBack.r + belowBack.g + belowBack.b, 600) << belowBack.r << "," << belowBack.g << "," << belowBack.b;
    const Testing::Png add = Testing::LoadPng(drawn[2]);
    ASSERT_EQ(add.width, 1280);
    const glm::ivec3 panel = add.At(300, 360);
    EXPECT_GT(panel.r + panel.g + panel.b, 600);
}

}  // namespace
