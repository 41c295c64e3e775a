// The whole walk of --autoplay from a fresh data folder: language, permissions with uploads
// allowed, the profile "Player", then practice, the dart game played by its bot to game over,
// back to the practice view, the dart game's best score in the difficulty selection, and back.
#include <gtest/gtest.h>

#include "PracticeFixture.h"
#include "adaptivity_service/PersistenceAdaptivityManager.h"
#include "campaign/FirstStartAutoplay.h"
#include "campaign/PracticeAutoplay.h"
#include "campaign/PracticeMenu.h"
#include "core/startup/BootScene.h"
#include "core/startup/SceneNames.h"
#include "games/common/BotInput.h"
#include "games/dart/DartScenes.h"
#include "games/dart/Mode2Manager.h"
#include "settings/SettingsMenus.h"
#include "ui/profiles/ProfileMenus.h"

namespace Spatium {
namespace {

class PracticeAutoplayTest : public Testing::PracticeFixture {};

TEST_F(PracticeAutoplayTest, FromAFreshFolderThroughADartGameBackToThePracticeView) {
    PracticeMenu::onEnableCurrentlySelectedObject = -1;
    RegisterBootScene(*world);
    RegisterPracticeMenus();
    RegisterProfileMenus();
    RegisterSettingsMenus();
    DartSceneOptions dart;
    dart.autoplay = true;
    dart.autoplaySettings.skipReplay = true;
    RegisterDartScenes(*world, dart);
    world->RegisterScene(kMainMenuScene, [this](Engine::SceneLoad&) {
        if (!GameManager::Instance()) {
            Engine::GameObject* shared = CreateSharedManagersObject();
            persistence = shared->AddComponent<PersistenceManager>(Environment());
            shared->AddComponent<PersistenceAdaptivityManager>();
        }
        CreateMainMenuInterface();
    });

    bool finished = false;
    PracticeAutoplay::Settings settings;
    settings.actionPause = 0.2f;
    settings.games = 1;
    settings.otherMenu = FirstStartAutoplayStep;
    settings.onFinished = [&finished] { finished = true; };
    world->LoadScene(kMainMenuScene);
    Frame();
    BotInput::Start(BotInputKind::Mouse);
    PracticeAutoplay* autoplay = StartPracticeAutoplay(settings);
    Engine::Handle<PracticeAutoplay> handle(autoplay);

    for (int frame = 0; frame < 40000 && !finished; ++frame) Frame();
    ASSERT_TRUE(finished);
    ASSERT_TRUE(handle);
    EXPECT_EQ(world->activeSceneName(), kMainMenuScene);
    EXPECT_NE(ShownAs<PracticeMenu>(), nullptr) << "the walk ends in the practice view";

    ASSERT_NE(persistence, nullptr);
    EXPECT_TRUE(persistence->Settings().IsDbSavingAllowed);
    const Profile* player = persistence->CurrentProfile();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->ProfileName(), "Player");
    ASSERT_EQ(player->gm2Results.size(), 1u) << "the dart result is in the profile";
    const GM2RunData& result = player->gm2Results.front();
    EXPECT_TRUE(result.IsAdaptivityEnabled());
    EXPECT_GT(result.rounds, 0);

    // Played adaptively: the item window of the dart ability lies under the profile, and the
    // session waits for upload, which the player allowed.
    PersistenceAdaptivityManager* storage = PersistenceAdaptivityManager::Instance();
    ASSERT_NE(storage, nullptr);
    const auto directory = storage->GetDirectory();
    ASSERT_TRUE(directory.has_value());
    EXPECT_TRUE(std::filesystem::exists(*directory / "DARTBOARD2D_XY" / "itemWindow.wjson"));
    EXPECT_EQ(storage->dataToSend().size(), 1u);

    EXPECT_EQ(handle->ScreensSeen(),
              (std::vector<std::string>{"LanguageSettingsView", "PermissionsSettingsView", "AddProfileView", "MainView",
                                        "popup", "PracticeView", "DifficultySelectView", "game", "game over",
                                        "PracticeView", "DifficultySelectView", "PracticeView", "done"}));

    // Header and the player's row with the score of the game.
    const auto& rows = handle->ScoresSeen();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1], "Player " + std::to_string(result.hits));
}

}  // namespace
}  // namespace Spatium
