// The bot plays whole adaptive courses through real SDL input, in every plane and in space, by
// ear: it must reach every checkpoint, and the result, the session and its records must be kept.
#include <filesystem>
#include <utility>

#include <SDL.h>
#include <glm/gtx/string_cast.hpp>

#include <gtest/gtest.h>

#include "SubmarineTestWorld.h"
#include "games/common/LevelTemplates.h"
#include "games/submarine/SubmarineLevels.h"
#include "engine/core/Log.h"
#include "engine/input/InputManager.h"
#include "games/common/BotInput.h"
#include "games/submarine/SubmarineAutoplay.h"
#include "games/submarine/SubmarineTouchControls.h"
#include "engine/core/Templates.h"
#include "engine/ui/UiFactory.h"
#include "support/GameTestInput.h"

namespace Spatium {
namespace {

using namespace SubmarineTest;

class BotWorld : public ::testing::Test {
protected:
    // Errors the engine caught in a callback (a course check that failed, ...).
    std::vector<std::string> errors;

    void SetUp() override {
        // The sink holds a pointer to this fixture, so TearDown has to take it out again before
        // the fixture is gone.
        Engine::Log::SetSink([this](Engine::LogLevel level, std::string_view message) {
            // An exception caught inside the engine would otherwise leave only a log line, and the
            // test would pass. Lower levels are ignored.
            if (level == Engine::LogLevel::Error) errors.emplace_back(message);
        });
        ASSERT_TRUE(TestSupport::StartBotEvents()) << SDL_GetError();
    }
    void TearDown() override {
        Engine::Log::SetSink({});
        // The message is evaluated only when the check fails, so front() is not called on an empty
        // list.
        EXPECT_TRUE(errors.empty()) << errors.front();
        TestSupport::StopBotEvents();
    }
};

// Joins the fixture with the parameter interface, so each pair of axis set and input kind gets its
// own SetUp and TearDown.
class BotCourse : public BotWorld, public ::testing::WithParamInterface<std::tuple<AxisType, BotInputKind>> {};

TEST_P(BotCourse, ReachesEveryCheckpointByEar) {
    const auto [axis, kind] = GetParam();
    Course c;
    c.run->axisType = axis;
    c.run->isAdaptivityEnabled = true;
    // The concrete type is kept in a variable of its own, because the finished sessions are read
    // from it after the course.
    auto memory = std::make_shared<InMemoryGameAdaptivity>(9);
    c.adaptivity = memory;
    // The ear takes the place of the course's audio and is given the recording one. It must be set
    // before Build, and the bot below gets the same object, so it steers by what the game sends.
    auto ear = std::make_shared<SubmarineEar>(c.audio);
    c.audioOverride = ear;
    // The scene comes in two kinds here, space and plane. All three planes use the XY one, while
    // the run itself still holds the plane under test.
    c.Build(axis == AxisType::XYZ ? AxisType::XYZ : AxisType::XY);
    c.manager->SetRandomSeed(13);
    Engine::GameObject* object = c.manager->gameObject();
    c.sub.root->AddComponent<SubmarineBasicMovement>()->submarineGameManager = c.manager;
    if (kind == BotInputKind::Touch) {
        // The template has to be registered before it can be instantiated by name, and the event
        // system is made before the controls appear.
        RegisterSubmarineTouchTemplates();
        Engine::Ui::CreateEventSystem();
        Engine::Templates::Instantiate(kSubmarineTouchControlsTemplate);
    }
    BotInput::Start(kind);
    object->AddComponent<SubmarineAutoplay>(SubmarineAutoplay::Settings{}, ear)->Attach(c.manager);

    // 30 * 120 = 3600 frames of 1/30 s give the bot two minutes of game time. It runs as fast as
    // the machine allows, since the clock is fed by hand.
    for (int i = 0; i < 30 * 120 && !c.manager->Done(); ++i) {
        // The queue is emptied before each frame, so that presses sent during the last frame reach
        // the InputManager before the game asks for them.
        SDL_Event e;
        while (SDL_PollEvent(&e)) Engine::InputManager::Instance().HandleEvent(e);
        c.world.RunFrame(1.0f / 30.0f);
    }
    ASSERT_TRUE(c.manager->Done()) << "checkpoints reached: " << c.manager->CheckpointsReached();
    EXPECT_EQ(c.manager->CheckpointsReached(), 5);
    EXPECT_EQ(c.manager->LivesLost(), 0) << "the straight way stays inside every area";
    // An assertion, because the lines below read entry 0.
    ASSERT_EQ(c.results->results.size(), 1u);
    EXPECT_FALSE(c.results->results[0].canceled);
    EXPECT_NEAR(c.results->results[0].timeNeeded, c.manager->TimeNeeded(), 1e-4f);
    ASSERT_EQ(memory->FinishedSessions().size(), 1u);
    const auto& session = *memory->FinishedSessions().front();
    EXPECT_EQ(session.AdditionalDataRecords.size(), 6u) << "start and five found targets";
    // The ability must still be known after the session has been closed.
    EXPECT_TRUE(memory->CurrentAbility(c.manager->AbilityType()).has_value());
    ASSERT_EQ(c.results->achievementChecks.size(), 1u);
    // The time is handed over with its sign turned, so that a faster run is the higher score: 40 s
    // gives -40, which beats -50.
    EXPECT_FLOAT_EQ(c.results->achievementChecks[0], -c.manager->TimeNeeded());
}

INSTANTIATE_TEST_SUITE_P(
    EachAxisSet, BotCourse,
    ::testing::Values(std::tuple{AxisType::XY, BotInputKind::Keyboard}, std::tuple{AxisType::ZY, BotInputKind::Keyboard},
                      std::tuple{AxisType::XZ, BotInputKind::Gamepad}, std::tuple{AxisType::XYZ, BotInputKind::Keyboard},
                      std::tuple{AxisType::XYZ, BotInputKind::Gamepad}, std::tuple{AxisType::ZY, BotInputKind::Touch},
                      std::tuple{AxisType::XZ, BotInputKind::Touch}),
    [](const auto& info) {
        // Builds the test name from both parts of the parameter. Names must differ within a suite,
        // and they do because no pair is listed twice.
        return std::string(AxisTypeName(std::get<0>(info.param))) + "_" + BotInputKindName(std::get<1>(info.param));
    });

// A bot that looks around early on every leg: the light goes on and off again through the input
// (L or pad Y; in 3D the view turns to the target and back), and the course is still finished.
TEST_F(BotWorld, SwitchesTheLightOnAndOffOnTheWay) {
    // Each round of the loop builds a course of its own. Errors are gathered over both and checked
    // once in TearDown.
    for (const auto& [axis, kind] : {std::pair{AxisType::XY, BotInputKind::Gamepad}, std::pair{AxisType::XYZ, BotInputKind::Keyboard}}) {
        Course c;
        c.run->axisType = axis;
        auto ear = std::make_shared<SubmarineEar>(c.audio);
        c.audioOverride = ear;
        c.Build(axis);
        c.sub.root->AddComponent<SubmarineBasicMovement>()->submarineGameManager = c.manager;
        BotInput::Start(kind);
        // The pointer is kept, unlike in the other tests, to ask the bot afterwards how often it
        // used the light.
        auto* bot = c.manager->gameObject()->AddComponent<SubmarineAutoplay>(SubmarineAutoplay::Settings{0.3f, 0.5f, 0.8f}, ear);
        bot->Attach(c.manager);
        for (int i = 0; i < 30 * 120 && !c.manager->Done(); ++i) {
            SDL_Event e;
            while (SDL_PollEvent(&e)) Engine::InputManager::Instance().HandleEvent(e);
            c.world.RunFrame(1.0f / 30.0f);
        }
        const char* name = AxisTypeName(axis);
        // No next target means that the course is complete. The message carries the state of the
        // light and the last heard positions, to show where a bot got stuck.
        EXPECT_EQ(c.manager->NextTarget(), -1) << name << " using " << c.manager->IsUsingCamera() << " charge "
                                               << c.manager->CameraChargeLeft() << " lost " << c.manager->LivesLost()
                                               << " heard " << glm::to_string(ear->player) << glm::to_string(ear->target);
        EXPECT_GE(bot->LightsUsed(), 3) << name;
        // The light must really have cost something: more than one unit of the full charge has to
        // be gone.
        EXPECT_LT(c.manager->CameraChargeLeft(), static_cast<float>(c.run->maxCameraCharge) - 1.0f) << name;
        // Each use has to end with the light off again, the last one included.
        EXPECT_FALSE(c.manager->IsLightOn()) << name;
    }
}

// Every hand-made course can be finished by ear: its obstacles leave the way between checkpoints.
TEST_F(BotWorld, FinishesEveryHandMadeCourse) {
    // Empties the list first, so that no template registered earlier in the process is left beside
    // the courses read here.
    ClearLevelTemplates();
    const auto paths = RegisterSubmarineLevels(std::filesystem::path(SPATIUM_SOURCE_DIR) / "assets/levels/submarine");
    // Without this check a folder with no levels would pass, as the loop would not run once.
    ASSERT_FALSE(paths.empty());
    for (const std::string& path : paths) {
        // A new course for each path, so lives, results and checkpoints do not carry over from the
        // one before.
        Course c;
        // rfind with position 0 can only match at the very start, so this asks whether the path
        // begins with the 3D folder.
        const bool is3D = path.rfind(kLevelFolder3D, 0) == 0;
        // Level path and axis set must both be in the run before Build, which takes the axis set
        // from it.
        c.run->levelPath = path;
        c.run->axisType = is3D ? AxisType::XYZ : AxisType::XY;
        auto ear = std::make_shared<SubmarineEar>(c.audio);
        c.audioOverride = ear;
        c.Build(c.run->axisType);
        c.sub.root->AddComponent<SubmarineBasicMovement>()->submarineGameManager = c.manager;
        BotInput::Start(BotInputKind::Keyboard);
        c.manager->gameObject()->AddComponent<SubmarineAutoplay>(SubmarineAutoplay::Settings{}, ear)->Attach(c.manager);
        for (int i = 0; i < 30 * 120 && !c.manager->Done(); ++i) {
            SDL_Event e;
            while (SDL_PollEvent(&e)) Engine::InputManager::Instance().HandleEvent(e);
            c.world.RunFrame(1.0f / 30.0f);
        }
        // All courses share one test, so the path in the message tells which one failed. These are
        // expectations, and the remaining courses are still played after a failure.
        EXPECT_EQ(c.manager->NextTarget(), -1) << path << ": reached " << c.manager->CheckpointsReached();
        EXPECT_EQ(c.manager->LivesLost(), 0) << path;
        EXPECT_EQ(c.results->results.size(), 1u) << path;
    }
}

}  // namespace
}  // namespace Spatium
