// Whole games played by the bot on a fake clock, headless, to game over.
#include <gtest/gtest.h>

#include <SDL.h>

#include "DartTestDoubles.h"
#include "engine/core/Log.h"
#include "engine/input/InputManager.h"
#include "engine/render/Camera.h"
#include "games/common/BotInput.h"
#include "games/dart/DartAutoplay.h"
#include "games/dart/EngineDartInput.h"
#include "games/dart/Mode2Manager3D.h"
#include "games/dart/TouchControlsDart.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "games/dart/CursorMovement.h"
#include "support/GameTestInput.h"

namespace Spatium {
namespace {

using namespace DartTest;

using TestSupport::ErrorWatch;

// The bot's world: real SDL events into the input layer, a camera in the scene's seat, and the
// bot input driver of the kind under test.
class BotGame : public ::testing::TestWithParam<BotInputKind> {
protected:
    // A fatal failure here makes GoogleTest skip the test body, so no game runs without its event
    // source. TearDown runs all the same.
    void SetUp() override {
        ASSERT_TRUE(TestSupport::StartBotEvents()) << SDL_GetError();
    }
    void TearDown() override {
        TestSupport::StopBotEvents();
    }
    // The position is set before LookAt, because the direction to the target depends on where the
    // camera stands.
    static void AddCamera(const glm::vec3& position, const glm::vec3& lookAt) {
        Engine::GameObject* object = Engine::GameObject::Create("Main Camera");
        object->SetTag("MainCamera");
        object->transform()->SetPosition(position);
        object->transform()->LookAt(lookAt);
        object->AddComponent<Engine::Camera>();
    }
    // Frames at 30 a second, each after the SDL events pushed before it, until done or the limit.
    template <typename F>
    static bool RunUntil(Engine::World& world, F done, int limit) {
        // The condition is checked before each frame and once more after the last, so a game that
        // ends on the final permitted frame still counts. Draining the whole queue first means
        // that input pushed during one frame reaches the game in the next. The limit turns a game
        // that never ends into a failure: 40000 frames are about 22 minutes of game time.
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            SDL_Event e;
            while (SDL_PollEvent(&e)) Engine::InputManager::Instance().HandleEvent(e);
            world.RunFrame(1.0f / 30.0f);
        }
        return done();
    }
};

TEST_P(BotGame, PlaysAnAdaptiveBoardGameToGameOverThroughRealInput) {
    ErrorWatch watch;
    auto adaptivity = std::make_shared<InMemoryGameAdaptivity>(11);
    auto run = std::make_shared<GM2RunData>();
    run->isAdaptivityEnabled = true;
    Scene2D scene(run, adaptivity, std::make_shared<EngineDartInput>());
    // The camera stands kBoardDistance in front of the origin and looks straight at it.
    AddCamera({0.0f, 0.0f, -EngineDartInput::kBoardDistance}, glm::vec3(0.0f));
    BotInput::Start(GetParam());
    auto* bot = scene.manager->gameObject()->AddComponent<DartAutoplay>(DartAutoplay::Settings{0.5f, 0.6f, 0.2f, true, 4});
    bot->Attach(scene.manager);

    // This has to be an ASSERT: the checks below read the finished session and the value of
    // gameOver, which exist only after game over.
    ASSERT_TRUE(RunUntil(scene.world, [&] { return scene.menu->gameOver.has_value(); }, 40000));
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(watch.errors.empty()) << watch.errors.front();
    const Mode2Manager& m = *scene.manager;
    // Five misses end the game, and each round ends as either a hit or a lost life. With 7 hits
    // the game would therefore have lasted 12 rounds.
    EXPECT_EQ(m.LivesLost(), 5);
    EXPECT_EQ(m.Hits() + m.LivesLost(), m.Round());
    EXPECT_GT(m.Hits(), 0) << "the throws land where the bot aimed";
    // Every round was a throw: none ran out of time, no press was lost.
    EXPECT_EQ(bot->Throws(), m.Round());
    EXPECT_EQ(scene.hud->notice, "") << "no round ran out of time";

    // Exactly one session must be finished before front() is read. It holds one additional data
    // record per round and at least one item change per round.
    ASSERT_EQ(adaptivity->FinishedSessions().size(), 1u);
    const auto& session = *adaptivity->FinishedSessions().front();
    EXPECT_EQ(session.AdditionalDataRecords.size(), static_cast<std::size_t>(m.Round()));
    EXPECT_GE(session.ChangeItemRecords.size(), static_cast<std::size_t>(m.Round()));
    EXPECT_EQ(session.StageGenerationDataOne, 2);
    EXPECT_EQ(session.StageGenerationDataTwo, 1);
    EXPECT_EQ(session.StagePool().size(), 2520u);
    EXPECT_TRUE(adaptivity->CurrentAbility(Tarvex::AbilityType::DARTBOARD2D_XY).has_value());
    const float hits = static_cast<float>(m.Hits());
    // Comparing whole lists also proves that the score was reported once and the achievement
    // checked once, both with the final number of hits.
    EXPECT_EQ(scene.results->scores, std::vector<float>{hits});
    EXPECT_EQ(scene.results->achievementChecks,
              (std::vector<std::pair<AchievementType, float>>{{AchievementType::Dart, hits}}));
    // The first result of a profile is a new high score.
    EXPECT_EQ(scene.menu->gameOver->statsText, "game_Hits " + std::to_string(m.Hits()) + " game_HighScoreNew");
}

// Here the adaptivity service is null and the run data keeps its defaults. The loop waits for the
// manager's Done instead of the menu, with twice the frame limit of the adaptive game. The score
// is still reported once, but no achievement check may be made. The number of hits is left open.
TEST_P(BotGame, PlaysAFixedBoardGameToGameOverWithoutAchievements) {
    ErrorWatch watch;
    Scene2D scene(std::make_shared<GM2RunData>(), nullptr, std::make_shared<EngineDartInput>());
    AddCamera({0.0f, 0.0f, -EngineDartInput::kBoardDistance}, glm::vec3(0.0f));
    BotInput::Start(GetParam());
    scene.manager->gameObject()->AddComponent<DartAutoplay>()->Attach(scene.manager);
    ASSERT_TRUE(RunUntil(scene.world, [&] { return scene.manager->Done(); }, 80000));
    EXPECT_EQ(scene.manager->LivesLost(), 5);
    EXPECT_EQ(scene.results->scores.size(), 1u);
    EXPECT_TRUE(scene.results->achievementChecks.empty());
    EXPECT_TRUE(watch.errors.empty()) << watch.errors.front();
}

// The last argument names each run after its input kind, so a failure shows which device it
// belongs to. GoogleTest needs these names to be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(EachInput, BotGame,
                         ::testing::Values(BotInputKind::Mouse, BotInputKind::Touch, BotInputKind::Keyboard,
                                           BotInputKind::Gamepad),
                         [](const auto& info) { return std::string(BotInputKindName(info.param)); });

// A fixture class of its own gives the 3D game a separate suite and instantiation, while event
// setup, camera and frame loop are inherited.
class BotGame3D : public BotGame {};

TEST_P(BotGame3D, SteersTheCursorThroughTheArenaToGameOver) {
    ErrorWatch watch;
    Engine::World world;
    auto menu = std::make_shared<RecordingGameMenu>();
    auto run = std::make_shared<GM2RunData>();
    run->axisType = AxisType::XYZ;
    // Asks for the arena with three cubes per side. The count of 27 checked at the end is 3 x 3 x
    // 3.
    run->SetIncreaseCubes({3});
    DartServices services{nullptr, std::make_shared<MemoryGameResults>(), menu, nullptr,
                          std::make_shared<EngineDartInput>(), nullptr, nullptr};
    Engine::GameObject* object = Engine::GameObject::Create("GameManager3D");
    auto* manager = object->AddComponent<Mode2Manager3D>(services, run);
    // The arenas are built after the manager is added because they use one of its materials. Both
    // sizes are handed over, and the run data above decides which one is played.
    manager->cubeFor2Times2Times2 = Mode2Manager3D::BuildCubeArena("Arena2", 2, 2.7f, 2.6f, manager->materials[1]);
    manager->cubeFor3Times3Times3 = Mode2Manager3D::BuildCubeArena("Arena3", 3, 1.8f, 1.7f, manager->materials[1]);
    Engine::GameObject* cursor = Engine::GameObject::Create("Cursor");
    cursor->transform()->SetLocalScale(glm::vec3(0.5f));
    // The cursor is shared: the manager and the mover each point to it, and its PlayerCubes points
    // back to the manager. All these links are set before the first frame runs.
    manager->cursor = cursor;
    auto* mover = object->AddComponent<MovementCube>();
    mover->player = cursor;
    mover->mode2Manager3D = manager;
    cursor->AddComponent<PlayerCubes>()->mode2Manager = manager;
    if (GetParam() == BotInputKind::Touch) {
        // As on a phone: the on-screen stick and slider take the keyboard mover's place.
        RegisterDartTouchTemplates();
        Engine::Ui::CreateEventSystem();
        object->AddComponent<AndroidMovementCube>();
    }
    AddCamera({5.0f, 5.5f, -9.5f}, glm::vec3(0.0f));
    BotInput::Start(GetParam());
    auto* bot = object->AddComponent<DartAutoplay>();
    bot->Attach(manager);

    // The menu's gameOver ends the loop, as in the adaptive board game.
    ASSERT_TRUE(RunUntil(world, [&] { return menu->gameOver.has_value(); }, 40000));
    EXPECT_EQ(manager->LivesLost(), 5);
    EXPECT_GT(manager->Hits(), 0);
    // As many throws as rounds means that the bot got a throw in during each round, whichever
    // device steered the cursor.
    EXPECT_EQ(bot->Throws(), manager->Round());
    EXPECT_EQ(manager->CubeCount(), 27);
    EXPECT_TRUE(watch.errors.empty()) << watch.errors.front();
}

INSTANTIATE_TEST_SUITE_P(EachInput, BotGame3D,
                         ::testing::Values(BotInputKind::Keyboard, BotInputKind::Gamepad, BotInputKind::Mouse,
                                           BotInputKind::Touch),
                         [](const auto& info) { return std::string(BotInputKindName(info.param)); });

// A click or tap on the touch controls (or any widget) is the widget's: it neither throws nor
// selects a cube.
TEST(EngineDartInput, APressOnAWidgetIsNotAPressOnTheGame) {
    ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
    auto& input = Engine::InputManager::Instance();
    // The input manager is one instance shared by the whole process, so state left by earlier use
    // is cleared here and again at the end.
    input.ResetState();
    input.SetScreenSize({1280.0f, 720.0f});
    {
        // The inner block destroys the world and its widgets before the input state is reset and
        // SDL is shut down.
        Engine::World world;
        Engine::Ui::CreateEventSystem();
        Engine::GameObject* canvas = Engine::Ui::CreateCanvas("Controls");
        Engine::Button* stick = Engine::Ui::CreateButton(canvas->transform(), "Stick", "");
        Engine::RectOf(stick->gameObject())->Place({0.0f, 1.0f}, {40.0f, -40.0f}, {300.0f, 300.0f});
        // One frame runs before the button's rectangle is read. The press point is taken from that
        // screen rectangle and not worked out from the numbers passed to Place.
        world.RunFrame(1.0f / 30.0f);
        const glm::vec2 onWidget = Engine::RectOf(stick->gameObject())->ScreenRect().center();
        const glm::vec2 onBoard{640.0f, 360.0f};
        EngineDartInput dart;
        struct Case {
            bool touch;
            glm::vec2 at;
            bool counts;
        };
        // Each device presses once on the widget and once on the board. The board cases show that
        // a press does register, so the widget cases cannot pass merely because no input arrives.
        for (const Case c : {Case{false, onWidget, false}, Case{false, onBoard, true}, Case{true, onWidget, false},
                             Case{true, onBoard, true}}) {
            SDL_Event e{};
            if (c.touch) {
                e.type = SDL_FINGERDOWN;
                e.tfinger.fingerId = 7;
                // SDL gives finger positions as fractions of the window, so the board point (640,
                // 360) becomes (0.5, 0.5). Mouse events below use whole pixels instead.
                e.tfinger.x = c.at.x / 1280.0f;
                e.tfinger.y = c.at.y / 720.0f;
            } else {
                e.type = SDL_MOUSEBUTTONDOWN;
                e.button.button = SDL_BUTTON_LEFT;
                e.button.x = static_cast<Sint32>(c.at.x);
                e.button.y = static_cast<Sint32>(c.at.y);
            }
            SDL_PushEvent(&e);
            // SDL_PushEvent copies the event into the queue, so the same variable can now become
            // the matching release. Only the type changes; finger or button and position stay the
            // same.
            e.type = c.touch ? SDL_FINGERUP : SDL_MOUSEBUTTONUP;
            SDL_Event poll;
            while (SDL_PollEvent(&poll)) input.HandleEvent(poll);
            // The press is handed over before the frame and read after it, while the button or
            // finger is still down.
            world.RunFrame(1.0f / 30.0f);
            EXPECT_EQ(dart.PrimaryPointerDown(), c.counts) << (c.touch ? "tap" : "click") << " at " << c.at.x;
            // The release gets a frame of its own, so the next case starts with nothing held down.
            SDL_PushEvent(&e);
            while (SDL_PollEvent(&poll)) input.HandleEvent(poll);
            world.RunFrame(1.0f / 30.0f);
        }
    }
    input.ResetState();
    SDL_Quit();
}

}  // namespace
}  // namespace Spatium
