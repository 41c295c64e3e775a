// The in-game menu: pause, game over and the time scale on a fake clock; settings panels.
#include "MenuFixture.h"

#include <memory>

#include "core/language/LanguageHelper.h"
#include "core/rundata/GM2RunData.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "ui/menus/Menu.h"

namespace Spatium::Testing {
namespace {

// Runs the in-game menu in a small registered scene and checks how pausing, game over, settings
// panels and scene changes affect the shown objects and the global time scale. SetUp registers the
// panel and the run data, loads the scene and picks up the manager that the scene creates. Calls
// on the manager change its state, and a frame or two later the menus, the selection and the time
// scale have followed, which is why the tests run frames before most checks.
class SettingsPanel : public Menu {};

class IngameTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        RegisterPanel<SettingsPanel>("Test/Settings");
        IngameMenuManager::RegisterPanelTemplate(MenuType::SettingsView, "Test/Settings");
        run = std::make_shared<GM2RunData>();
        // The run has to be handed over before the scene loads, as the interface is built during
        // the load.
        gameManager->SetRunDataToLoad(run);
        // The game manager was created in the world before the load and would otherwise go away
        // with the old scene.
        world.DontDestroyOnLoad(gameManager->gameObject());
        world.RegisterScene("TestGame", [](Engine::SceneLoad&) { CreateIngameMenuInterface(); });
        world.LoadScene("TestGame");
        Frames(3);
        manager = IngameMenuManager::Instance();
        // Everything below uses this pointer, so the test stops here if the scene built no
        // manager.
        ASSERT_NE(manager, nullptr);
    }

    IngameMenuManager* manager = nullptr;
    std::shared_ptr<GM2RunData> run;
};

TEST_F(IngameTest, PlayPauseAndResumeDriveTheTimeScale) {
    EXPECT_TRUE(manager->IsGamePlaying());
    EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 1.0f);

    manager->CallForPauseMenu();
    Frames(1);
    EXPECT_TRUE(manager->Paused());
    EXPECT_TRUE(manager->pauseMenu->activeSelf());
    EXPECT_FALSE(manager->IsGamePlaying());
    // The time scale is checked one frame after the menu itself has appeared.
    Frames(1);
    EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 0.0f);

    // The same call pauses and resumes, depending on the current state.
    manager->CallForPauseMenu();
    Frames(2);
    EXPECT_FALSE(manager->Paused());
    EXPECT_FALSE(manager->pauseMenu->activeSelf());
    EXPECT_TRUE(manager->IsGamePlaying());
    EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 1.0f);
}

TEST_F(IngameTest, GameOverShowsTheScreenFreezesTimeAndIsFinal) {
    manager->DeclareGameOver("Spiel vorbei", "Punkte: 12", false);
    Frames(2);
    EXPECT_TRUE(manager->GameOver());
    EXPECT_TRUE(manager->gameOverMenu->activeSelf());
    // The title is shown in capitals, while the statistics line is kept as given.
    EXPECT_EQ(manager->topBarTextField->text, "SPIEL VORBEI");
    EXPECT_EQ(manager->statsTextField->text, "Punkte: 12");
    EXPECT_TRUE(manager->restartGameOverButton->gameObject()->activeSelf());
    EXPECT_EQ(Engine::EventSystem::current()->currentSelectedGameObject(),
              manager->restartGameOverButton->gameObject());
    EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 0.0f);
    // Pausing after the end does nothing.
    manager->CallForPauseMenu();
    Frames(1);
    EXPECT_FALSE(manager->pauseMenu->activeSelf());
}

TEST_F(IngameTest, GameOverWhileThePlayerPausedIsIgnored) {
    manager->CallForPauseMenu();
    Frames(1);
    // Declared during the player's own pause, the game over is dropped, not postponed: after
    // resuming, the game simply plays on.
    manager->DeclareGameOver("Over", std::nullopt, false);
    manager->CallForPauseMenu();
    Frames(2);
    EXPECT_FALSE(manager->GameOver());
    EXPECT_TRUE(manager->IsGamePlaying());
}

TEST_F(IngameTest, GameOverWhileTheWindowLostFocusShowsOnResuming) {
    manager->OnApplicationFocus(false);
    Frames(1);
    EXPECT_TRUE(manager->Paused());
    // Here the pause came from the lost focus, so the game over is kept back with its texts and
    // appears once the game resumes.
    manager->DeclareGameOver("Over", "stats", false);
    EXPECT_FALSE(manager->GameOver());
    manager->OnApplicationFocus(true);
    manager->CallForPauseMenu();  // the player resumes
    Frames(1);
    EXPECT_TRUE(manager->GameOver());
    EXPECT_EQ(manager->statsTextField->text, "stats");
}

TEST_F(IngameTest, CampaignGameOverWithoutOverrideOffersOnlyTheWayBack) {
    run->SetIsCampaignLevel(true);
    // With neither title nor statistics given, a campaign level hides the restart button, so the
    // selection has to go to the remaining one.
    manager->DeclareGameOver(std::nullopt, std::nullopt, false);
    Frames(1);
    EXPECT_FALSE(manager->restartGameOverButton->gameObject()->activeSelf());
    EXPECT_EQ(Engine::EventSystem::current()->currentSelectedGameObject(),
              manager->backToMainMenuGameOverButton->gameObject());
    // The button's label is checked a frame later than its visibility.
    Frames(1);
    const auto* label = manager->backToMainMenuGameOverButton->gameObject()->GetComponentInChildren<Engine::Text>();
    EXPECT_EQ(label->text, LanguageHelper::GetText("pause_BackToCampaignMenu"));
}

TEST_F(IngameTest, SettingsPanelsCountAndADoubleBackNeverGoesBelowZero) {
    manager->CallForPauseMenu();
    Frames(1);
    manager->StartSettingsMenu();
    EXPECT_EQ(manager->SettingsMenusOpen(), 1);
    Frames(1);
    EXPECT_TRUE(manager->menuPosition->activeSelf());
    EXPECT_FALSE(manager->pauseMenu->activeSelf());
    // Only panels that open over a game exist here.
    EXPECT_EQ(manager->ChangeMenu(nullptr, MenuType::CreditsView), nullptr);
    EXPECT_EQ(manager->SettingsMenusOpen(), 1);

    Menu* panel = Engine::GameObject::Find("Test/Settings")->GetComponent<Menu>();
    manager->BackToPreviousMenu(panel);
    // The count is already 0 after the first call. A second back in the same frame must not make
    // it -1, which would upset the next opening.
    manager->BackToPreviousMenu(nullptr);
    EXPECT_EQ(manager->SettingsMenusOpen(), 0);
    Frames(1);
    EXPECT_FALSE(manager->menuPosition->activeSelf());
    EXPECT_TRUE(manager->pauseMenu->activeSelf());
}

TEST_F(IngameTest, RestartAfterCancellingReloadsTheSceneWithTheRunUnmarked) {
    // The cancel mark must not stay on the run, because the reloaded scene uses the same run
    // again.
    manager->CancelGameAndRestart();
    EXPECT_FALSE(run->IsCanceledGame());
    // Tells the old manager from its successor: the handle turns false when the old scene goes,
    // while Instance then returns the new one.
    Engine::Handle<IngameMenuManager> old = manager;
    // 90 frames at 30 per second are 3 s, enough for the loading screen and the scene change after
    // it.
    Frames(90);  // the loading screen stays about two seconds
    EXPECT_FALSE(old);
    ASSERT_NE(IngameMenuManager::Instance(), nullptr);
    EXPECT_EQ(world.activeSceneName(), "TestGame");
}

TEST_F(IngameTest, LeavingTheSceneRestoresTheTimeScale) {
    manager->CallForPauseMenu();
    Frames(2);
    ASSERT_FLOAT_EQ(Engine::Time::timeScale(), 0.0f);
    // Stands for leaving while paused. The scale is global, so a manager that goes without
    // resetting it would leave the next scene frozen.
    Engine::GameObject::Destroy(manager->gameObject());
    Frames(1);
    EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(IngameMenuManager::Instance(), nullptr);
}

}  // namespace
}  // namespace Spatium::Testing
