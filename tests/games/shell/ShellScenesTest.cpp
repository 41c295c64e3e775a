// The scene as the app starts it: the bot plays every axis set headless to game over, and
// rendered frames of a line on the table and of the upright and side boards.
#include "games/shell/ShellScenes.h"

#include <string>

#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputManager.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "games/shell/ShellGameManager.h"
#include "games/shell/ShellShuffler.h"
#include "games/shell/ShellSpawner.h"
#include "games/shell/ShellTable.h"
#include "support/SceneShot.h"
#include "support/GameTestInput.h"

namespace Spatium {
namespace {

using State = ShellGameManager::ShellGameState;

// Without the shared managers the sessions have nowhere to go; that is expected here.
struct ErrorWatch : TestSupport::ErrorWatch {
    ErrorWatch() : TestSupport::ErrorWatch("No adaptivity storage") {}
};

std::shared_ptr<ShellGameRunData> Record(AxisType axes, bool adaptive, std::int32_t lives = 3) {
    auto record = std::make_shared<ShellGameRunData>();
    record->axisType = axes;
    record->isAdaptivityEnabled = adaptive;
    record->maxLives = lives;
    return record;
}

// The bot's SDL events reach the input layer between frames, as the app's loop does it.
class ShellSceneGame : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(TestSupport::StartBotEvents()) << SDL_GetError();
    }
    void TearDown() override {
        TestSupport::StopBotEvents();
    }
    struct Played {
        bool over = false;
        std::int32_t rounds = 0, hits = 0, misses = 0, score = 0;
        std::vector<glm::ivec3> grids;
        std::vector<std::string> tables;
    };
    // loseChance: the bot's chance per swap to follow the wrong shell; low enough that a game
    // without any hit would point at a fault, high enough that games end.
    static Played Play(std::shared_ptr<ShellGameRunData> record, BotInputKind input, float loseChance) {
        Played played;
        Engine::World world;
        ShellSceneOptions options;
        options.autoplay = true;
        options.autoplayInput = input;
        options.record = std::move(record);
        options.autoplaySettings.loseChance = loseChance;
        RegisterShellScenes(world, options);
        world.LoadScene(kShellSceneName);
        std::int32_t seenRound = 0;
        for (int frame = 0; frame < 60000 && !played.over; ++frame) {
            SDL_Event e;
            while (SDL_PollEvent(&e)) Engine::InputManager::Instance().HandleEvent(e);
            world.RunFrame(1.0f / 30.0f);
            ShellGameManager* m = ShellGameManager::Instance();
            if (!m) continue;
            if (m->GameState() == State::Select && m->Rounds() != seenRound) {
                seenRound = m->Rounds();
                played.grids.push_back(ShellSpawner::Instance()->GridSize());
                ShellTable* table = ShellSpawner::Instance()->Table();
                played.tables.push_back(table ? table->gameObject()->name() : "none");
            }
            played.over = m->GameState() == State::GameOver && !m->IsGamePlaying();
            played.rounds = m->Rounds();
            played.hits = m->Hits();
            played.misses = m->Misses();
            played.score = m->Score();
        }
        return played;
    }
};

TEST_F(ShellSceneGame, TheBotPlaysEveryAxisSetAdaptivelyToGameOverOnTheFittingTables) {
    ErrorWatch watch;
    struct Case {
        AxisType axes;
        std::vector<std::string> tables;  // any of these
    };
    const Case cases[] = {
        {AxisType::X, {"TableXZ", "TableLargeXZ"}},   {AxisType::Y, {"TableXY", "TableLargeXY"}},
        {AxisType::Z, {"TableYZ", "TableLargeYZ"}},   {AxisType::XY, {"TableXY", "TableLargeXY"}},
        {AxisType::XZ, {"TableXZ", "TableLargeXZ"}},  {AxisType::ZY, {"TableYZ", "TableLargeYZ"}},
        {AxisType::XYZ, {"TableXY", "TableLargeXY", "TableXZ", "TableLargeXZ", "TableYZ", "TableLargeYZ"}},
    };
    for (const Case& c : cases) {
        const Played p = Play(Record(c.axes, true), BotInputKind::Mouse, 0.1f);
        ASSERT_TRUE(p.over) << AxisTypeName(c.axes);
        EXPECT_EQ(p.misses, 3) << AxisTypeName(c.axes);
        EXPECT_GT(p.hits, 0) << "the bot follows the nut: " << AxisTypeName(c.axes);
        EXPECT_EQ(p.rounds, p.hits + p.misses);
        for (const std::string& table : p.tables) {
            EXPECT_NE(std::find(c.tables.begin(), c.tables.end(), table), c.tables.end())
                << AxisTypeName(c.axes) << " on " << table;
        }
    }
    EXPECT_TRUE(watch.errors.empty()) << watch.errors.front();
}

TEST_F(ShellSceneGame, FixedDifficultyPlaysSmallGridsToGameOverByTouch) {
    ErrorWatch watch;
    const Played p = Play(Record(AxisType::XZ, false, 2), BotInputKind::Touch, 0.05f);
    ASSERT_TRUE(p.over);
    EXPECT_EQ(p.misses, 2);
    EXPECT_GT(p.hits, 0);
    for (const glm::ivec3 g : p.grids) {
        EXPECT_TRUE(g.x >= 2 && g.x <= 4 && g.y == 1 && g.z >= 2 && g.z <= 4) << g.x << g.y << g.z;
    }
    EXPECT_GT(p.score, 0);
    EXPECT_TRUE(watch.errors.empty()) << watch.errors.front();
}

TEST_F(ShellSceneGame, KeyboardAndPadPlayersChooseWithArrowsOrStickAndConfirmWithSubmit) {
    ErrorWatch watch;
    for (const BotInputKind kind : {BotInputKind::Keyboard, BotInputKind::Gamepad}) {
        const Played p = Play(Record(AxisType::XY, false, 2), kind, 0.05f);
        ASSERT_TRUE(p.over) << BotInputKindName(kind);
        EXPECT_EQ(p.misses, 2);
        EXPECT_GT(p.hits, 0) << BotInputKindName(kind);
    }
    EXPECT_TRUE(watch.errors.empty()) << watch.errors.front();
}

// A tap of an arrow key that goes down and up between two frames, as a quick finger or a slow
// frame gives it, still moves the choice.
TEST_F(ShellSceneGame, ATapReleasedBeforeTheFrameStillMovesTheChoice) {
    ErrorWatch watch;
    Engine::World world;
    ShellSceneOptions options;
    options.record = Record(AxisType::X, false);
    RegisterShellScenes(world, options);
    world.LoadScene(kShellSceneName);
    const auto frame = [&world] {
        SDL_Event e;
        while (SDL_PollEvent(&e)) Engine::InputManager::Instance().HandleEvent(e);
        world.RunFrame(1.0f / 30.0f);
    };
    const auto tap = [&frame](SDL_Keycode key) {
        for (const bool down : {true, false}) {
            SDL_Event e{};
            e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
            e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
            e.key.keysym.sym = key;
            e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
            SDL_PushEvent(&e);
        }
        frame();
    };
    for (int i = 0; i < 3000; ++i) {
        ShellGameManager* m = ShellGameManager::Instance();
        if (m && m->GameState() == State::Select && m->IsGamePlaying()) break;
        frame();
    }
    ShellGameManager* manager = ShellGameManager::Instance();
    ASSERT_NE(manager, nullptr);
    ASSERT_EQ(manager->GameState(), State::Select);
    ASSERT_EQ(manager->SelectedShell(), nullptr);
    const auto hintText = [] {
        Engine::GameObject* hint = Engine::GameObject::Find("HintText");
        return hint ? hint->GetComponent<Engine::Text>()->text : std::string("none");
    };
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 300;
    move.motion.y = 300;
    SDL_PushEvent(&move);
    frame();
    const std::string pointerHint = hintText();
    tap(SDLK_RIGHT);
    ShellBehaviour* first = manager->SelectedShell();
    ASSERT_NE(first, nullptr) << "the first tap chooses the shell in the middle";
    tap(SDLK_LEFT);
    tap(SDLK_RIGHT);
    tap(SDLK_RIGHT);
    EXPECT_NE(manager->SelectedShell(), first) << "taps move the choice along the line";
    EXPECT_NE(hintText(), pointerHint) << "the hint speaks of keys once keys are used";
    EXPECT_TRUE(watch.errors.empty()) << watch.errors.front();
}

using TestSupport::Shot;

// Runs the scene in a window under the offscreen driver and returns the last frame's screenshot.
Shot Screenshot(const std::string& name, std::shared_ptr<ShellGameRunData> record, long long frames) {
    const std::string path = std::string(SPATIUM_BINARY_DIR) + "/shell-" + name + "-" + std::to_string(frames) + ".png";
    ShellSceneOptions scene;
    scene.record = std::move(record);
    return TestSupport::RenderShot(
        {path, kShellSceneName, frames, 960, 540, true, [scene](Engine::World& world) { RegisterShellScenes(world, scene); }});
}

// How many points of a grid over the middle of the picture are shell-coloured (warm brown).
int ShellPixels(const Shot& shot) {
    int count = 0;
    for (int i = 0; i < 40; ++i) {
        for (int j = 0; j < 24; ++j) {
            const glm::ivec3 p = shot.At(0.2f + 0.015f * static_cast<float>(i), 0.2f + 0.025f * static_cast<float>(j));
            if (p.r > 120 && p.r > p.g + 25 && p.g > p.b + 10) ++count;
        }
    }
    return count;
}

// How many points of a grid over the board's face are red felt. A grid, not one point: shells
// swinging out of the line in a swap may cover any single point.
int FeltPixels(const Shot& shot) {
    int count = 0;
    for (int i = 0; i < 10; ++i) {
        for (int j = 0; j < 10; ++j) {
            const glm::ivec3 p = shot.At(0.34f + 0.035f * static_cast<float>(i), 0.2f + 0.064f * static_cast<float>(j));
            if (p.r > p.g + 40) ++count;
        }
    }
    return count;
}

// One window per test: CTest runs each test in a process of its own.
TEST(ShellSceneShots, ALineOnTheTableDuringTheShuffle) {
    // 4.5 s in: the fixed line on X is shuffling on the green table.
    const Shot shuffle = Screenshot("x-shuffle", Record(AxisType::X, false), 135);
    ASSERT_EQ(shuffle.width, 960);
    // The green cloth under the shells, wherever the swaps carry them.
    int cloth = 0;
    for (int i = 0; i < 10; ++i) {
        for (int j = 0; j < 10; ++j) {
            const glm::ivec3 p = shuffle.At(0.38f + 0.025f * static_cast<float>(i), 0.42f + 0.03f * static_cast<float>(j));
            if (p.g > p.r + 30) ++cloth;
        }
    }
    EXPECT_GE(cloth, 60);
    EXPECT_GT(ShellPixels(shuffle), 3) << "the shells show";
}

TEST(ShellSceneShots, ACampaignRoundOfOneEndsOnTheGameOverScreen) {
    // The game ends after the first choice, and the app with it: the last frame is the game-over
    // screen over the dimmed backyard.
    auto record = Record(AxisType::X, false, 1);
    record->isCampaignLevel = true;
    record->scoreToReach = 1;
    const Shot over = Screenshot("x-over", record, 3000);
    ASSERT_EQ(over.width, 960);
    const glm::ivec3 panel = over.At(0.5f, 0.45f);
    EXPECT_GT(panel.r + panel.g + panel.b, 3 * 200) << "the light game-over panel in the middle";
    const glm::ivec3 lawn = over.At(0.05f, 0.4f);
    EXPECT_LT(lawn.r + lawn.g + lawn.b, 3 * 90) << "the scene dimmed behind it";
}

TEST(ShellSceneShots, TheUprightBoardOfAColumn) {
    const Shot board = Screenshot("y-shuffle", Record(AxisType::Y, false), 135);
    ASSERT_EQ(board.width, 960);
    EXPECT_GE(FeltPixels(board), 70) << "the red felt of the board";
    EXPECT_GT(ShellPixels(board), 3);
}

TEST(ShellSceneShots, TheSideBoardOfADepthLine) {
    const Shot board = Screenshot("z-shuffle", Record(AxisType::Z, false), 135);
    ASSERT_EQ(board.width, 960);
    EXPECT_GE(FeltPixels(board), 70) << "the red felt of the board";
    EXPECT_GT(ShellPixels(board), 3);
}

TEST(ShellSceneShots, A3DPlaneOnABoardDuringTheShuffle) {
    const Shot reveal = Screenshot("xyz-shuffle", Record(AxisType::XYZ, true), 600);
    ASSERT_EQ(reveal.width, 960);
    EXPECT_GT(ShellPixels(reveal), 3);
}

}  // namespace
}  // namespace Spatium
