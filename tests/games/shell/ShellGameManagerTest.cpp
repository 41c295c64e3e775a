// The round state machine on a fake clock: spawning, shuffling, the choice, reveal, next round
// and game over, with and without the estimation session.
#include "games/shell/ShellGameManager.h"

#include <gtest/gtest.h>

#include "ShellTestScene.h"
#include "common/Errors.h"

namespace Spatium {
namespace {

using namespace ShellTest;
using State = ShellGameManager::ShellGameState;

// Fixed difficulty with the default five lives: each wrong choice takes one life and one point, so
// after round 3 there are 2 lives and a score of -3.
TEST(ShellGameManager, OnlyMissesEndTheGameAfterTheLastLifeWithANegativeScore) {
    Scene scene;
    scene.Build();
    scene.Frame();
    EXPECT_EQ(scene.manager->GameState(), State::Intro);
    EXPECT_TRUE(scene.audio->muted);
    ASSERT_FALSE(scene.audio->positions.empty());
    EXPECT_EQ(scene.audio->positions.front().address, Address::Player);
    for (int round = 1; round <= 5; ++round) {
        ASSERT_TRUE(scene.PlayRound(false)) << "round " << round;
        EXPECT_EQ(scene.manager->Lives(), 5 - round);
        EXPECT_EQ(scene.manager->Score(), -round);
    }
    // The game-over screen opens some frames after the fifth miss, so the test waits for the
    // menu's entry instead of checking at once.
    ASSERT_TRUE(scene.RunUntil([&] { return !scene.menu->gameOvers.empty(); }, 100));
    EXPECT_EQ(scene.manager->GameState(), State::GameOver);
    EXPECT_EQ(scene.manager->Rounds(), 5);
    EXPECT_EQ(scene.results->sent, std::vector<float>{-5.0f});
    EXPECT_FLOAT_EQ(scene.record->scoreOfRun, -5.0f);
    EXPECT_TRUE(scene.record->timeOfRun.has_value());
    EXPECT_TRUE(scene.results->achievements.empty()) << "achievements only in adaptive play";
    EXPECT_EQ(scene.menu->gameOvers.front().top, "game_GameOver");
    // A first result is announced as a new high score even when it is negative.
    EXPECT_EQ(scene.menu->gameOvers.front().stats, "game_Score -5 game_HighScoreNew");
    EXPECT_TRUE(scene.audio->muted);
}

// A hit is worth as many points as the line has shells. With a goal of 5, lines of 2 and 3 finish
// exactly on it, while two lines of 4 finish at 8.
TEST(ShellGameManager, ACampaignLineScoresItsShellsPerHitAndEndsAtTheGoal) {
    Scene scene;
    scene.record->isCampaignLevel = true;
    scene.record->scoreToReach = 5;
    bool completed = false;
    scene.record->SetOnCampaignLevelCompleted([&] { completed = true; });
    scene.Build();
    int expected = 0;
    while (scene.menu->playing) {
        // The hit that reaches the goal is followed by no further selection, so the wait must also
        // end when the menu stops playing. Otherwise it would run to its limit and fail.
        ASSERT_TRUE(scene.RunUntil([&] { return scene.InState(State::Select) || !scene.menu->playing; }));
        if (!scene.menu->playing) break;
        // Read before the round is played, because the points belong to the grid shown now and a
        // later round may replace it.
        const glm::ivec3 grid = scene.spawner->GridSize();
        EXPECT_EQ(grid.y * grid.z, 1);
        EXPECT_GE(grid.x, 2);
        ASSERT_TRUE(scene.PlayRound(true));
        expected += grid.x;
        EXPECT_EQ(scene.manager->Score(), expected);
    }
    EXPECT_GE(scene.manager->Score(), 5);
    // The score without the last line must lie below the goal. For 4 + 4 = 8 that is 4, so the
    // second round was still needed. This relies on the spawner keeping the final grid after the
    // game ends.
    EXPECT_LT(scene.manager->Score() - scene.spawner->GridSize().x, 5) << "no round after the goal";
    EXPECT_TRUE(completed);
    EXPECT_EQ(scene.menu->gameOvers.back().stats, "game_Score " + std::to_string(expected) + " game_CampaignCompleted");
    EXPECT_EQ(scene.audio->sounds.front(), "drumFill2");
}

TEST(ShellGameManager, AShellPickedDuringTheShuffleIsTheChoiceWhenSelectionBegins) {
    Scene scene;
    scene.Build();
    ASSERT_TRUE(scene.RunUntil([&] { return scene.InState(State::Shuffle); }));
    // An empty shell is picked first so that the later change to the nut's shell decides the
    // result. If the early pick had stuck, the round would end as a miss.
    ShellBehaviour* picked = scene.EmptyShell();
    scene.manager->ShellSelect(picked);
    EXPECT_FALSE(picked->shellAnimator->GetBool("isSelected")) << "not yet while the shells move";
    ASSERT_TRUE(scene.RunUntil([&] { return scene.InState(State::Select); }));
    EXPECT_TRUE(picked->shellAnimator->GetBool("isSelected"));
    EXPECT_FALSE(scene.audio->muted) << "the nut's sound plays during the choice";
    EXPECT_EQ(scene.audio->positions.back().address, Address::Target);
    // Pointing at another shell moves the highlight.
    ShellBehaviour* other = scene.NutShell();
    scene.manager->ShellSelect(other);
    EXPECT_FALSE(picked->shellAnimator->GetBool("isSelected"));
    EXPECT_TRUE(other->shellAnimator->GetBool("isSelected"));
    // A press of the pointer confirms only while it is over the chosen shell.
    scene.input->down = true;
    scene.Frame();
    EXPECT_TRUE(scene.InState(State::Select));
    // Only the hovering differs between this press and the one before, so it alone explains why
    // the round now moves on to the reveal.
    other->SetHovering(true);
    scene.input->down = true;
    scene.Frame();
    EXPECT_TRUE(scene.InState(State::Reveal));
    EXPECT_TRUE(other->IsRevealed());
    // The shell confirmed last holds the nut, hence one hit.
    EXPECT_EQ(scene.manager->Hits(), 1);
}

TEST(ShellGameManager, SubmitSkipsTheShuffleOnlyWhenEnabledAndTheButtonAlwaysConfirms) {
    for (const bool enabled : {false, true}) {
        Scene scene;
        scene.Build();
        scene.manager->skipShufflingEnabled = enabled;
        ASSERT_TRUE(scene.RunUntil([&] { return scene.InState(State::Shuffle); }));
        // One frame passes inside the shuffle first, so the submit arrives while the shuffle is
        // already running.
        scene.Frame();
        scene.input->submit = true;
        scene.Frame();
        // Comparing the condition with the flag covers both runs: the elapsed time must have
        // jumped when skipping is enabled and must not have when it is disabled.
        EXPECT_EQ(scene.shuffler->ElapsedTime() >= ShellShuffler::kSkippedElapsed, enabled);
        ASSERT_TRUE(scene.RunUntil([&] { return scene.InState(State::Select); }));
        // Skipping moves the clock ahead and drops no swap, so the nut ends up where the full
        // shuffle would carry it and the counts agree in both runs.
        EXPECT_EQ(scene.shuffler->SwapsStarted(), scene.shuffler->SwapAmount()) << "every swap still happens";
        // A confirm without a chosen shell does nothing; the on-screen button confirms a chosen one.
        scene.manager->ConfirmAndroidShellSelection();
        scene.Frame();
        EXPECT_TRUE(scene.InState(State::Select));
        scene.manager->ShellSelect(scene.NutShell());
        scene.manager->ConfirmAndroidShellSelection();
        scene.Frame();
        EXPECT_TRUE(scene.InState(State::Reveal));
    }
}

// Setting up a new round and replacing the shells are separate steps. During NextRound the
// revealed shells of the old round are still on the table, and the selection must be empty by the
// time Spawn begins, because it points into that old grid.
TEST(ShellGameManager, TheNextRoundsCountsNeverDecideTheShownGridAndTheChoiceGoesWithIt) {
    Scene scene;
    scene.Build();
    ASSERT_TRUE(scene.PlayRound(true));
    const glm::ivec3 shown = scene.spawner->GridSize();
    ASSERT_TRUE(scene.RunUntil([&] { return scene.InState(State::NextRound); }));
    // The next round is set up while the old grid still stands.
    EXPECT_EQ(scene.spawner->GridSize(), shown);
    // The number of shells must match the old grid as well, so a spawner that reports the old size
    // but has already rebuilt its shells would fail here.
    EXPECT_EQ(scene.spawner->AllShells().size(), static_cast<std::size_t>(shown.x * shown.y * shown.z));
    for (ShellBehaviour* shell : scene.spawner->AllShells()) EXPECT_TRUE(shell->IsRevealed());
    ASSERT_TRUE(scene.RunUntil([&] { return scene.InState(State::Spawn); }));
    EXPECT_EQ(scene.manager->SelectedShell(), nullptr);
    // A further frame lets the spawning run, to show that nothing brings the old selection back.
    scene.Frame();
    EXPECT_EQ(scene.manager->SelectedShell(), nullptr) << "no handle to a destroyed shell";
}

// The script holds two stages, a line of three and a 1 x 2 x 3 plane. The first is won and the
// second lost.
TEST(ShellGameManager, AdaptivePlayTakesEachRoundFromTheSessionAndReportsEveryPickOnce) {
    auto line = std::make_shared<ShellGameStage>(3, 1, 1, 5, 0.35f, 0.0f);
    auto plane = std::make_shared<ShellGameStage>(1, 2, 3, 6, 0.03f, 5.0f);
    auto adaptivity = std::make_shared<ScriptedAdaptivity>(std::vector<std::shared_ptr<ShellGameStage>>{line, plane});
    Scene scene;
    scene.record->isAdaptivityEnabled = true;
    scene.record->axisType = AxisType::XYZ;
    // With a single life the one miss ends the game, which fixes the number of outcomes at two.
    scene.record->maxLives = 1;
    scene.Build(adaptivity);
    scene.Frame();
    EXPECT_EQ(adaptivity->initialized, std::vector<Tarvex::AbilityType>{Tarvex::AbilityType::SHELL_MODE2D_XYZ});
    EXPECT_FLOAT_EQ(adaptivity->initialAbility, 1.5f);
    EXPECT_EQ(adaptivity->poolSize, 2436u);
    ASSERT_TRUE(scene.PlayRound(true));
    EXPECT_EQ(scene.spawner->GridSize(), glm::ivec3(3, 1, 1));
    // Adaptive points come from the item's difficulty, multiplied by ten and rounded down, not
    // from the number of shells as in fixed play.
    EXPECT_EQ(scene.manager->Score(), static_cast<int>(std::floor(10.0f * line->Items().front()->Difficulty())));
    ASSERT_TRUE(scene.RunUntil([&] { return scene.InState(State::Select); }));
    EXPECT_EQ(scene.spawner->GridSize(), glm::ivec3(1, 2, 3));
    EXPECT_EQ(scene.shuffler->SwapAmount(), 6);
    // Two shells on Y and three on Z give the label ZY, with Z named first.
    EXPECT_EQ(scene.manager->AxesLabel(), "ZY");
    ASSERT_TRUE(scene.PlayRound(false));
    ASSERT_TRUE(scene.RunUntil([&] { return !scene.menu->gameOvers.empty(); }));
    EXPECT_EQ(adaptivity->outcomes,
              (std::vector<Tarvex::AnswerState>{Tarvex::AnswerState::Success, Tarvex::AnswerState::Failed}));
    // Each outcome is booked on the round's own item, before another one is asked for.
    EXPECT_EQ(adaptivity->askedAtOutcome, (std::vector<int>{1, 2}));
    // No third item is requested after the last life is gone. Such an item would be left in the
    // session without an outcome.
    EXPECT_EQ(adaptivity->asked, 2);
    // One record per confirmed pick, for the miss as well as for the hit.
    EXPECT_EQ(adaptivity->descriptors, (std::vector<std::string>{"clickedOnShell", "clickedOnShell"}));
    EXPECT_EQ(adaptivity->finished, 1);
    ASSERT_EQ(scene.results->achievements.size(), 1u);
    EXPECT_EQ(scene.results->achievements.front().first, AchievementType::Shell);
}

TEST(ShellGameManager, ARecordOfAnotherGameIsReplacedByADefaultRun) {
    Scene scene;
    Engine::GameObject* object = Engine::GameObject::Create("M");
    // The last argument is a null record, yet RunData() is usable at once and without a frame:
    // axis X, five lives and no adaptivity.
    auto* manager = object->AddComponent<ShellGameManager>(scene.Services(nullptr), scene.input, nullptr);
    EXPECT_EQ(manager->RunData().axisType, AxisType::X);
    EXPECT_EQ(manager->RunData().maxLives, 5);
    EXPECT_FALSE(manager->RunData().isAdaptivityEnabled);
}

}  // namespace
}  // namespace Spatium
