// Whole games played by the bot on a fake clock, headless, to game over.
#include <gtest/gtest.h>

#include "DartTestDoubles.h"
#include "engine/core/Log.h"
#include "games/dart/DartAutoplay.h"
#include "games/dart/Mode2Manager3D.h"
#include "games/dart/CursorMovement.h"

namespace Spatium {
namespace {

using namespace DartTest;

// Fails the test on any error the engine caught in a callback.
class ErrorWatch {
public:
    ErrorWatch() {
        Engine::Log::SetSink([this](Engine::LogLevel level, std::string_view message) {
            if (level == Engine::LogLevel::Error) errors.emplace_back(message);
        });
    }
    ~ErrorWatch() { Engine::Log::SetSink({}); }
    std::vector<std::string> errors;
};

TEST(DartGameEndToEnd, AutoplayedAdaptiveGameEndsInGameOverAndFinishesItsSession) {
    ErrorWatch watch;
    auto adaptivity = std::make_shared<InMemoryDartAdaptivity>(11);
    auto bot = std::make_shared<DartAutoplay>(DartAutoplay::Settings{0.5f, 0.6f, 0.2f, true, 4});
    auto run = std::make_shared<DartRun>();
    run->isAdaptivityEnabled = true;
    Scene2D scene(run, adaptivity, bot);
    bot->Attach(scene.manager);

    ASSERT_TRUE(scene.RunUntil([&] { return scene.menu->gameOver.has_value(); }, 20000));
    EXPECT_TRUE(watch.errors.empty()) << watch.errors.front();
    const Mode2Manager& m = *scene.manager;
    EXPECT_EQ(m.LivesLost(), 5);
    EXPECT_EQ(m.Hits() + m.LivesLost(), m.Round());
    EXPECT_GT(m.Hits(), 0);
    EXPECT_EQ(bot->Throws(), m.Round());

    ASSERT_EQ(adaptivity->FinishedSessions().size(), 1u);
    const auto& session = *adaptivity->FinishedSessions().front();
    EXPECT_EQ(session.AdditionalDataRecords.size(), static_cast<std::size_t>(m.Round()));
    EXPECT_GE(session.ChangeItemRecords.size(), static_cast<std::size_t>(m.Round()));
    EXPECT_EQ(session.StageGenerationDataOne, 2);
    EXPECT_EQ(session.StageGenerationDataTwo, 1);
    EXPECT_EQ(session.StagePool().size(), 2520u);
    EXPECT_TRUE(adaptivity->CurrentAbility(Tarvex::AbilityType::DARTBOARD2D_XY).has_value());

    ASSERT_EQ(scene.results->results.size(), 1u);
    EXPECT_EQ(scene.results->results[0].hits, m.Hits());
    EXPECT_EQ(scene.results->achievementChecks, std::vector<std::int32_t>{m.Hits()});
    // The first result of a profile is a new high score.
    EXPECT_EQ(scene.menu->gameOver->statsText, "game_Hits " + std::to_string(m.Hits()) + " game_HighScoreNew");
}

TEST(DartGameEndToEnd, AutoplayedFixedAndThreeDimensionalGamesEndInGameOver) {
    ErrorWatch watch;
    {
        auto bot = std::make_shared<DartAutoplay>();
        Scene2D scene(std::make_shared<DartRun>(), nullptr, bot);
        bot->Attach(scene.manager);
        ASSERT_TRUE(scene.RunUntil([&] { return scene.manager->Done(); }, 40000));
        EXPECT_EQ(scene.manager->LivesLost(), 5);
        EXPECT_EQ(scene.results->results.size(), 1u);
        EXPECT_TRUE(scene.results->achievementChecks.empty());
    }
    {
        Engine::World world;
        auto bot = std::make_shared<DartAutoplay>();
        auto menu = std::make_shared<RecordingDartMenu>();
        auto run = std::make_shared<DartRun>();
        run->xyz = true;
        run->increaseCubes = {3};
        DartServices services{nullptr, std::make_shared<MemoryDartResults>(), menu, nullptr, bot, nullptr, nullptr};
        Engine::GameObject* object = Engine::GameObject::Create("GameManager3D");
        auto* manager = object->AddComponent<Mode2Manager3D>(services, run);
        manager->cubeFor2Times2Times2 = Mode2Manager3D::BuildCubeArena("Arena2", 2, 2.7f, 2.6f, manager->materials[1]);
        manager->cubeFor3Times3Times3 = Mode2Manager3D::BuildCubeArena("Arena3", 3, 1.8f, 1.7f, manager->materials[1]);
        Engine::GameObject* cursor = Engine::GameObject::Create("Cursor");
        cursor->transform()->SetLocalScale(glm::vec3(0.5f));
        manager->cursor = cursor;
        auto* mover = object->AddComponent<MovementCube>();
        mover->player = cursor;
        mover->mode2Manager3D = manager;
        cursor->AddComponent<PlayerCubes>()->mode2Manager = manager;
        bot->Attach(manager);
        bool over = false;
        for (int i = 0; i < 40000 && !over; ++i) {
            world.RunFrame(kDt);
            over = menu->gameOver.has_value();
        }
        ASSERT_TRUE(over);
        EXPECT_EQ(manager->LivesLost(), 5);
        EXPECT_GT(manager->Hits(), 0);
        EXPECT_EQ(manager->CubeCount(), 27);
    }
    EXPECT_TRUE(watch.errors.empty()) << watch.errors.front();
}

}  // namespace
}  // namespace Spatium
