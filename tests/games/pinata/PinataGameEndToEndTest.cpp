// Whole pinata games in the real scene, played by the bot through real SDL input on a fake clock,
// headless, to game over: on each axis and with each kind of input a player has.
#include <gtest/gtest.h>

#include <SDL.h>

#include "core/rundata/PinataRunData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputManager.h"
#include "engine/render/Camera.h"
#include "games/common/BotInput.h"
#include "games/common/GameStandIns.h"
#include "games/pinata/PinataAutoplay.h"
#include "games/pinata/PinataGameManager.h"
#include "games/pinata/PinataScenes.h"
#include "support/GameTestInput.h"

namespace Spatium {
namespace {

using TestSupport::ErrorWatch;

struct Params {
    BotInputKind input;
    AxisType axis;
};

class PinataBotGame : public ::testing::TestWithParam<Params> {
protected:
    void SetUp() override {
        // A fatal failure here makes GoogleTest skip the test body, so no game is played without
        // event input; TearDown still runs.
        ASSERT_TRUE(TestSupport::StartBotEvents()) << SDL_GetError();
    }
    void TearDown() override {
        TestSupport::StopBotEvents();
    }
    // Frames at 30 a second, each after the SDL events pushed before it, until game over.
    static bool PlayToGameOver(Engine::World& world, const RecordingGameMenu& menu) {
        // The cap of 20000 frames is about 667 seconds of game time, so a stuck game returns false
        // instead of hanging the test run.
        for (int i = 0; i < 20000 && !menu.gameOver; ++i) {
            SDL_Event e;
            while (SDL_PollEvent(&e)) Engine::InputManager::Instance().HandleEvent(e);
            world.RunFrame(1.0f / 30.0f);
        }
        return menu.gameOver.has_value();
    }
};

// Gives the TEST_F below a suite of its own with the same set-up and PlayToGameOver. It has no
// parameter, so its tests must not call GetParam().
class PinataBotGameFixed : public PinataBotGame {};

TEST_P(PinataBotGame, PlaysAnAdaptiveGameToGameOverThroughRealInput) {
    // Declared before the world, so errors reported while the world is torn down still count in
    // the check at the end.
    ErrorWatch watch;
    auto adaptivity = std::make_shared<InMemoryGameAdaptivity>(3);
    auto results = std::make_shared<MemoryGameResults>();
    auto menu = std::make_shared<RecordingGameMenu>();
    {
        // The world ends with this block, while the test's shared pointers keep the session,
        // results and menu readable after it.
        Engine::World world;
        PinataSceneOptions options;
        options.autoplay = true;
        options.autoplayInput = GetParam().input;
        options.autoplaySettings.seed = 7;
        options.adaptivity = adaptivity;
        options.results = results;
        options.menu = menu;
        options.axis = GetParam().axis;
        RegisterPinataScenes(world, options);
        world.LoadScene(kPinataSceneName);
        ASSERT_TRUE(PlayToGameOver(world, *menu));
        const PinataGameManager& m = *PinataGameManager::Instance();
        auto* bot = m.gameObject()->GetComponent<PinataAutoplay>();
        EXPECT_EQ(m.GetAxisType(), GetParam().axis);
        EXPECT_EQ(m.CurrentRound(), 10.0f);
        EXPECT_EQ(bot->Swings(), 10) << "every round was the bot's choice";
        EXPECT_GE(m.Hits(), 6) << "the bot finds the pinata by ear";
        EXPECT_EQ(m.Score(), 100 * m.Hits());
        EXPECT_EQ(m.runData()->hits, m.Hits());
        EXPECT_EQ(m.runData()->rounds, 10);
        // Comparing the whole vector also proves that the result was stored just once.
        EXPECT_EQ(results->scores, std::vector<float>{static_cast<float>(m.Score())});
        if (BotInput* input = BotInput::Get()) Engine::GameObject::Destroy(input->gameObject());
    }
    ASSERT_EQ(adaptivity->FinishedSessions().size(), 1u);
    const auto& session = *adaptivity->FinishedSessions().front();
    EXPECT_EQ(session.AdditionalDataRecords.size(), 10u);
    EXPECT_GE(session.ChangeItemRecords.size(), 10u);
    EXPECT_EQ(session.StagePool().size(), 1140u);
    // The axis number plus 5 is cast to the ability, which works only while both enums list the
    // axes in the same order.
    EXPECT_TRUE(adaptivity->CurrentAbility(static_cast<Tarvex::AbilityType>(static_cast<int>(GetParam().axis) + 5)));
    EXPECT_EQ(menu->gameOver->topBarText, "Game over") << "the texts of the language file";
    // The streamed front() is evaluated only if the check fails, so it never reads an empty list.
    EXPECT_TRUE(watch.errors.empty()) << watch.errors.front();
}

// Fixed difficulty (the campaign's way): random targets at the record's tolerance, no session, and
// a level that ends once its score is reached.
TEST_F(PinataBotGameFixed, PlaysAFixedCampaignLevelToItsScoreWithoutASession) {
    ErrorWatch watch;
    auto adaptivity = std::make_shared<InMemoryGameAdaptivity>(3);
    auto results = std::make_shared<MemoryGameResults>();
    auto menu = std::make_shared<RecordingGameMenu>();
    auto record = std::make_shared<PinataRunData>();
    record->axisType = AxisType::Z;
    // Differs from the default of 0.3, so the check of Tolerance() below shows that the record's
    // value is in use.
    record->tolerance = 0.2f;
    record->isCampaignLevel = true;
    // At 100 points a hit the level ends with the third one, hence the 300 points and 3 hits
    // below.
    record->scoreToReach = 300;
    // Declared before the world, because the callback holds it by reference and the world's
    // objects must be gone first.
    bool completed = false;
    record->SetOnCampaignLevelCompleted([&] { completed = true; });
    Engine::World world;
    PinataSceneOptions options;
    options.autoplay = true;
    options.autoplayInput = BotInputKind::Keyboard;
    options.autoplaySettings.skipReplay = true;
    options.adaptivity = adaptivity;
    options.results = results;
    options.menu = menu;
    options.record = record;
    RegisterPinataScenes(world, options);
    world.LoadScene(kPinataSceneName);
    ASSERT_TRUE(PlayToGameOver(world, *menu));
    const PinataGameManager& m = *PinataGameManager::Instance();
    EXPECT_FALSE(m.IsAdaptive());
    EXPECT_FLOAT_EQ(m.Tolerance(), 0.2f);
    EXPECT_EQ(m.Score(), 300);
    EXPECT_TRUE(completed);
    EXPECT_EQ(record->rounds, 10) << "the stored rounds are the game's, also when it ended early";
    EXPECT_EQ(record->hits, 3);
    EXPECT_TRUE(adaptivity->FinishedSessions().empty());
    EXPECT_TRUE(results->achievementChecks.empty());
    EXPECT_EQ(results->scores, std::vector<float>{300.0f});
    EXPECT_NE(menu->gameOver->statsText.find("300"), std::string::npos);
    if (BotInput* input = BotInput::Get()) Engine::GameObject::Destroy(input->gameObject());
    // One more frame runs after the bot's input was destroyed, so an error raised by its removal
    // still reaches the check below.
    world.RunFrame(1.0f / 30.0f);
    EXPECT_TRUE(watch.errors.empty()) << watch.errors.front();
}

// Six of the twelve input and axis pairs run: each input appears at least once and each axis
// twice. The last argument builds the test names from the pair, and GoogleTest needs them unique,
// so a pair must not be listed twice.
INSTANTIATE_TEST_SUITE_P(
    EachInputAndAxis, PinataBotGame,
    ::testing::Values(Params{BotInputKind::Keyboard, AxisType::X}, Params{BotInputKind::Gamepad, AxisType::Y},
                      Params{BotInputKind::Mouse, AxisType::Z}, Params{BotInputKind::Touch, AxisType::X},
                      Params{BotInputKind::Touch, AxisType::Y}, Params{BotInputKind::Keyboard, AxisType::Z}),
    [](const auto& info) { return std::string(BotInputKindName(info.param.input)) + "_" + AxisTypeName(info.param.axis); });

}  // namespace
}  // namespace Spatium
