// The game played through real input only: SDL events pushed into the loop, checks on what the
// screen shows.
#include <gtest/gtest.h>

#include "GameLoopFixture.h"
#include "campaign/PracticeMenu.h"
#include "games/dart/DartScenes.h"
#include "games/dart/Mode2Manager.h"
#include "ui/menus/IngameMenuManager.h"
#include "ui/menus/MainMenu.h"

namespace Spatium {
namespace {

class PlayerInputTest : public Testing::GameLoopFixture {
protected:
    IngameMenuManager* Ingame() const { return IngameMenuManager::Instance(); }
    bool Playing() const { return Ingame() && Ingame()->IsGamePlaying(); }
    bool PauseShown() const { return Find("Continue", "PauseMenu") != nullptr; }

    // From an empty folder to a running dart game with the mouse only, or by touch only.
    void IntoADartGame(bool touch) {
        auto press = [&](const std::string& name) { return touch ? Touch(Find(name)) : Click(Find(name)); };
        Start();
        ASSERT_TRUE(Until([&] { return Find("SaveButton") != nullptr; }));
        ASSERT_TRUE(press("SaveButton"));  // the language
        ASSERT_TRUE(Until([&] { return Find("IsDbSavingAllowedToggle") != nullptr; }));
        ASSERT_TRUE(press("SaveButton"));  // the permissions
        ASSERT_TRUE(Until([&] { return Find("NameInputField") != nullptr; }));
        ASSERT_TRUE(press("NameInputField"));
        Type("Ada");
        ASSERT_TRUE(press("ConfirmButton"));
        ASSERT_TRUE(Until([&] { return ShownAs<MainMenu>() != nullptr; }));
        ASSERT_TRUE(press("Practice"));
        ASSERT_TRUE(Until([&] { return Find("Confirm") != nullptr; }));  // the welcome popup
        ASSERT_TRUE(press("Confirm"));
        ASSERT_TRUE(Until([&] { return Find("Confirm") == nullptr; }));
        ASSERT_TRUE(press("DartPanel"));
        ASSERT_TRUE(Until([&] { return Find("PlayButton") != nullptr; }));
        ASSERT_TRUE(press("PlayButton"));
        ASSERT_TRUE(Until([&] { return Find("StartButton") != nullptr; }));
        ASSERT_TRUE(press("StartButton"));
        ASSERT_TRUE(Until([&] { return world->activeSceneName() == kDartSceneName && Playing(); }));
    }
};

TEST_F(PlayerInputTest, AGameStartedFromTheMenusObeysKeysClicksAndTouches) {
    IntoADartGame(false);
    if (HasFatalFailure()) return;

    Key(SDLK_p);
    ASSERT_TRUE(PauseShown());
    EXPECT_FALSE(Playing());
    ASSERT_TRUE(Click(Find("Continue", "PauseMenu")));
    EXPECT_TRUE(Until([&] { return !PauseShown() && Playing(); }, 3));

    // Restart builds the scene anew, and the new one obeys too.
    Key(SDLK_p);
    IngameMenuManager* first = Ingame();
    ASSERT_TRUE(Click(Find("Restart", "PauseMenu")));
    ASSERT_TRUE(Until([&] { return Ingame() && Ingame() != first && Playing(); }));
    Key(SDLK_p);
    ASSERT_TRUE(PauseShown()) << "the restarted game pauses";
    ASSERT_TRUE(Touch(Find("Continue", "PauseMenu")));
    EXPECT_TRUE(Until([&] { return !PauseShown() && Playing(); }, 3));

    // The game-over screen is left with the keys.
    ASSERT_TRUE(Until([&] { return Ingame()->GameOver(); }, 20000));
    ASSERT_NE(Find("BackToMenu", "GameOverMenu"), nullptr);
    // The last input was a touch: the first key shows the preselected entry, the next one moves.
    Key(SDLK_DOWN);
    EXPECT_EQ(Highlighted(), Find("Restart", "GameOverMenu"));
    Key(SDLK_DOWN);
    EXPECT_EQ(Highlighted(), Find("BackToMenu", "GameOverMenu"));
    Key(SDLK_RETURN);
    ASSERT_TRUE(Until([&] { return ShownAs<PracticeMenu>() != nullptr && !Ingame(); }));
}

TEST_F(PlayerInputTest, TheOnScreenPauseButtonPausesAGameStartedByTouch) {
    IntoADartGame(true);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(Until([&] { return Find("PauseButton") != nullptr; }, 3));
    ASSERT_TRUE(Touch(Find("PauseButton")));
    EXPECT_TRUE(Until([&] { return PauseShown() && !Playing(); }, 3));
    ASSERT_TRUE(Touch(Find("BackToMenu", "PauseMenu")));
    ASSERT_TRUE(Until([&] { return ShownAs<PracticeMenu>() != nullptr && !Ingame(); }));
}

}  // namespace
}  // namespace Spatium
