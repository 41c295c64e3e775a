// The planes' game flow on a fake clock: rounds, selection, time-out, replay, the end of a game.
#include "games/dart/Mode2Manager.h"

#include <gtest/gtest.h>

#include "DartTestDoubles.h"
#include "common/Errors.h"
#include "games/dart/DartAutoplay.h"
#include "games/dart/DartHitTest.h"

namespace Spatium {
namespace {

using namespace DartTest;

// Each call gives a fresh record, because the game writes its result into it. The tests rely on
// its defaults: 5 lives, 20 s, 2 pieces and 1 ring.
std::shared_ptr<GM2RunData> DefaultRun() { return std::make_shared<GM2RunData>(); }

// A point inside the current goal cell.
glm::vec3 GoalCell(const Mode2Manager& m) {
    // Read from the stage of the moment, so a point taken before a new round may miss that round's
    // goal.
    const auto& s = *m.CurrentStage();
    return GoalCellCentre(s.Radius(), s.Rings(), s.CurrentRing(), s.Degree());
}

TEST(Mode2Manager, FirstFramePreparesRoundOneAndAShotInTheGoalCellIsAHit) {
    Scene2D scene(DefaultRun());
    scene.Frame();  // Start, then the first round in the same frame
    Mode2Manager& m = *scene.manager;
    EXPECT_EQ(m.Round(), 1);
    EXPECT_EQ(m.Lives(), 5);
    // The frame that prepares a round takes no time off its timer.
    EXPECT_FLOAT_EQ(m.TimeRemaining(), 20);
    EXPECT_EQ(m.CurrentStage()->Pieces(), 2);
    EXPECT_TRUE(IsDartHit(GoalCell(m), *m.CurrentStage()));
    EXPECT_FALSE(scene.audio->muted);
    // The player's place, then the goal, each in the whole reference box.
    ASSERT_EQ(scene.audio->positions.size(), 2u);
    EXPECT_EQ(scene.audio->positions[0].address, Address::Player);
    EXPECT_EQ(scene.audio->positions[1].address, Address::Target);
    EXPECT_EQ(scene.audio->positions[1].position, m.GoalPosition());
    for (const RecordingAudio::Position& sent : scene.audio->positions) {
        EXPECT_EQ(sent.axisType, AxisType::XYZ);
        EXPECT_EQ(sent.reference, m.ReferenceSize());
    }

    // The aim point has to be set before the frame, because the press is thrown at wherever the
    // pointer is in that frame.
    scene.input->world = GoalCell(m);
    scene.input->primary = true;
    scene.Frame();
    EXPECT_EQ(m.Hits(), 1);
    EXPECT_TRUE(m.IsReplayRunning());
    // The throw sounds first, then the result.
    EXPECT_EQ(scene.audio->sounds, (std::vector<std::string>{"woosh", "win"}));
    EXPECT_TRUE(scene.dart->dartFlying);
    EXPECT_EQ(m.ShotPosition(), GoalCell(m));

    // "Submit" during the replay skips the rest of it; the next frame prepares round 2.
    scene.input->submit = true;
    // One frame ends the replay and a further one prepares the round, which also brings the dart
    // to rest.
    scene.Frame();
    EXPECT_FALSE(m.IsReplayRunning());
    scene.Frame();
    EXPECT_EQ(m.Round(), 2);
    EXPECT_FALSE(scene.dart->dartFlying);
}

TEST(Mode2Manager, APressOffTheBoardIsIgnoredAndTheTimerKeepsRunning) {
    Scene2D scene(DefaultRun());
    scene.Frame(2);
    Mode2Manager& m = *scene.manager;
    // The distances from the centre are 5, 5 (from 3 and 4) and 7 on a board of radius 5, so a
    // point exactly on the rim already counts as off the board.
    for (const glm::vec3 p : {glm::vec3(5, 0, 0), glm::vec3(3, 4, 0), glm::vec3(0, -7, 0)}) {
        const float before = m.TimeRemaining();
        scene.input->world = p;
        scene.input->primary = true;
        scene.Frame();
        EXPECT_FALSE(m.IsReplayRunning()) << p.x << "," << p.y;
        EXPECT_LT(m.TimeRemaining(), before);
    }
    // An ignored press is neither a hit nor a miss.
    EXPECT_EQ(m.Hits() + m.LivesLost(), 0);
}

TEST(Mode2Manager, ATimeOutIsAMissThatThrowsNothingAndSaysTimesUp) {
    Scene2D scene(DefaultRun());
    scene.Frame(2);
    Mode2Manager& m = *scene.manager;
    // The pointer rests on the board without a press, so a dart thrown by the time-out would have
    // somewhere to go.
    scene.input->world = {1, -1, 0};
    // 20 s at 0.1 s a frame, plus the frame that finds the timer at 0.
    ASSERT_TRUE(scene.RunUntil([&] { return m.IsReplayRunning(); }, 205));
    EXPECT_EQ(m.Lives(), 4);
    EXPECT_EQ(m.LivesLost(), 1);
    EXPECT_EQ(scene.audio->sounds, std::vector<std::string>{"lose"}) << "no dart flew";
    EXPECT_FALSE(scene.dart->dartFlying);
    EXPECT_EQ(scene.hud->notice, "game_TimesUp");
    // The timer is back at the full round time while the replay is still running.
    EXPECT_FLOAT_EQ(m.TimeRemaining(), 20);
    // The replay ends by itself after three seconds; the next round hides the notice.
    scene.Frame(33);
    EXPECT_EQ(m.Round(), 2);
    EXPECT_EQ(scene.hud->notice, "");
}

TEST(Mode2Manager, KeysMoveTheShownMarkerAndSubmitThrowsAtIt) {
    Scene2D scene(DefaultRun());
    scene.Frame(2);
    Mode2Manager& m = *scene.manager;
    EXPECT_FALSE(scene.marker->activeSelf()) << "the pointer aims until keys move";
    // "Horizontal" right and "Depth" up for a second at 4 units a second.
    scene.input->axes = {1, 0, 1};
    // The third axis moves the marker along the board's y. A second at speed 4 would lead to (4,
    // 4), about 5.66 from the centre, so the marker is held at the rim near (3.54, 3.54). Both
    // coordinates are then above 3 and their squares add up to about 25.
    scene.Frame(10);
    scene.input->axes = {0, 0, 0};
    EXPECT_TRUE(scene.marker->activeSelf());
    const glm::vec3 at = scene.marker->transform()->position();
    EXPECT_GT(at.x, 3.0f);
    EXPECT_GT(at.y, 3.0f);
    EXPECT_NEAR(at.x * at.x + at.y * at.y, 25.0f, 0.5f) << "the marker stays on the board";
    // With the pointer at the centre, a throw that used it would be told apart from one at the
    // marker.
    scene.input->world = {0, 0, 0};  // the pointer elsewhere does not count
    scene.input->submit = true;
    scene.Frame();
    ASSERT_TRUE(m.IsReplayRunning());
    EXPECT_EQ(m.ShotPosition(), at);
    EXPECT_TRUE(scene.dart->dartFlying);

    // A click takes the aim back to the pointer and hides the marker.
    scene.Frame(35);
    // The goal cell is read only now, after 3.5 s have ended the replay and started a round with a
    // goal of its own.
    scene.input->world = GoalCell(m);
    scene.input->primary = true;
    scene.Frame();
    EXPECT_EQ(m.ShotPosition(), GoalCell(m));
    EXPECT_FALSE(scene.marker->activeSelf());
}

TEST(Mode2Manager, CampaignLevelEndsAfterTheReplayOfTheLastNeededHit) {
    auto run = DefaultRun();
    run->isCampaignLevel = true;
    run->scoreToReach = 3;
    // Declared before the scene, so the counter that the callback holds by reference outlives the
    // game that calls it.
    int completed = 0;
    run->SetOnCampaignLevelCompleted([&] { ++completed; });
    Scene2D scene(run);
    scene.Frame(2);
    Mode2Manager& m = *scene.manager;
    for (int hit = 1; hit <= 3; ++hit) {
        scene.input->world = GoalCell(m);
        scene.input->primary = true;
        scene.Frame();
        ASSERT_EQ(m.Hits(), hit);
        // Reaching the score does not end the game at once. The 35 frames after it let the replay
        // run out, and then either the next round starts or, after the third hit, the game ends.
        EXPECT_FALSE(m.Done());
        scene.Frame(35);
    }
    EXPECT_TRUE(m.Done());
    // No fourth round may be prepared once the score is reached.
    EXPECT_EQ(m.Round(), 3);
    EXPECT_EQ(m.Lives(), 5);
    EXPECT_EQ(completed, 1);
    ASSERT_TRUE(scene.menu->gameOver);
    EXPECT_EQ(scene.menu->gameOver->statsText, "game_Hits 3 game_CampaignCompleted");
    EXPECT_FALSE(scene.menu->gameOver->restartOverride);
    // The score is stored once, as the number of hits.
    EXPECT_EQ(scene.results->scores, std::vector<float>{3.0f});
    // The result is written into the record the menus handed over.
    EXPECT_EQ(&m.RunData(), run.get());
    EXPECT_EQ(run->Values(), (std::vector<std::string>{"3", "3", "0"}));
    EXPECT_TRUE(run->timeOfRun.has_value());
}

TEST(Mode2Manager, PracticeEndsWhenTheLivesAreGoneAndShowsTheResultLine) {
    auto run = DefaultRun();
    // With two lives, two time-outs end the game; their two three-second replays take about 60 of
    // the 200 frames allowed.
    run->SetMaxLives(2);
    run->SetMaxTime(1);
    Scene2D scene(run);
    // The stored 0 equals the coming result, so the line shows a high score of 0, and the count of
    // 2 at the end proves that one result was added.
    scene.results->scores.push_back(0.0f);  // an earlier result of 0 hits
    ASSERT_TRUE(scene.RunUntil([&] { return scene.manager->Done(); }, 200));
    EXPECT_EQ(scene.manager->Round(), 2);
    EXPECT_EQ(scene.manager->LivesLost(), 2);
    ASSERT_TRUE(scene.menu->gameOver);
    EXPECT_EQ(scene.menu->gameOver->topBarText, "game_GameOver");
    EXPECT_EQ(scene.menu->gameOver->statsText, "game_Hits 0 game_HighScoreValue 0");
    // Nothing moves after game over.
    const auto rounds = scene.manager->Round();
    // Five seconds without a further round or a second stored result.
    scene.Frame(50);
    EXPECT_EQ(scene.manager->Round(), rounds);
    EXPECT_EQ(scene.results->scores.size(), 2u);
}

TEST(Mode2Manager, BoardGrowsOnTheFixedScheduleAndThePausedGameStandsStill) {
    Scene2D scene(DefaultRun());
    scene.Frame(1);
    Mode2Manager& m = *scene.manager;
    ASSERT_EQ(m.Round(), 1);
    // These calls prepare rounds 2 to 5, with at most 4 rounds played. The next call sees 5, the
    // first entry for pieces, and the board grows from 2 to 3.
    for (int i = 0; i < 4; ++i) m.PrepareNextRound(-1);
    EXPECT_EQ(m.CurrentStage()->Pieces(), 2);
    // A degree within the range is used as given, while -1 has one drawn.
    m.PrepareNextRound(30);
    EXPECT_EQ(m.Round(), 6);
    EXPECT_EQ(m.CurrentStage()->Pieces(), 3);
    EXPECT_FLOAT_EQ(m.CurrentStage()->Degree(), 30);
    // 180 / 3 pieces.
    EXPECT_FLOAT_EQ(m.CurrentStage()->Tolerance(), 60);

    scene.menu->playing = false;
    // Taken after the game has stopped playing, so ten frames must leave it exactly as it is.
    const float t = m.TimeRemaining();
    scene.Frame(10);
    EXPECT_FLOAT_EQ(m.TimeRemaining(), t);
}

TEST(Mode2Manager, WithoutARunRecordPlaysTheDefaultRunAndASecondManagerRemovesItself) {
    Scene2D scene(nullptr);
    // The first manager stays the instance. The second removes only its own component, and its
    // object stays in the world.
    auto* second = Engine::GameObject::Create("Second")->AddComponent<Mode2Manager>(scene.Services(), DefaultRun());
    scene.Frame(2);
    EXPECT_EQ(Mode2Manager::Instance(), scene.manager);
    // Looked up through the world, because the pointer in second may no longer be valid once the
    // component has removed itself.
    EXPECT_EQ(scene.world.Find("Second")->GetComponent<Mode2Manager>(), nullptr);
    (void)second;
    EXPECT_EQ(scene.manager->RunData().MaxLives(), 5);
    EXPECT_EQ(scene.manager->Round(), 1);
    EXPECT_THROW(scene.manager->PositionValid(2), std::invalid_argument);
}

TEST(Mode2Manager, RunRecordIsNotCancelledAndBadMinimaStillGiveABoard) {
    auto run = DefaultRun();
    run->isCanceledGame = true;
    // A Dartboard2D with 0 pieces or 0 rings throws, so the manager has to raise both to 1 before
    // it builds the stage. A round time of 0 is raised to the schedule's minimum in the same way.
    run->SetMinPieces(0);
    run->SetMinRings(0);
    run->SetMaxTime(0);
    Scene2D scene(run);
    scene.Frame(2);
    EXPECT_FALSE(run->isCanceledGame);
    EXPECT_EQ(scene.manager->CurrentStage()->Pieces(), 1);
    EXPECT_EQ(scene.manager->CurrentStage()->Rings(), 1);
    EXPECT_FLOAT_EQ(scene.manager->MaxTime(), DifficultySchedule::kMinimumRoundTime);
}

// Hands out scripted items; counts denials.
class ScriptedAdaptivity : public IGameAdaptivity {
public:
    // A fixed ability, so a test can see it come back as the initial value of the session.
    std::optional<float> CurrentAbility(Tarvex::AbilityType) override { return 2.5f; }
    void InitializeSession(Tarvex::AbilityType, float initial, Tarvex::IStageGenerator&,
                           const std::vector<std::int32_t>& info) override {
        initialAbility = initial;
        generationInfo = info;
    }
    Tarvex::ItemPtr NextItem(Tarvex::AbilityType) override { return Take(); }
    Tarvex::ItemPtr DenyItem(Tarvex::AbilityType, const Tarvex::ItemPtr&) override {
        // A denial uses up the next stage in the list, just as asking for a new item does.
        ++denied;
        return Take();
    }
    void SetItemOutcome(Tarvex::AbilityType, Tarvex::AnswerState outcome) override { outcomes.push_back(outcome); }
    void LogRecord(Tarvex::AbilityType, const Tarvex::Persistence::AdditionalDataRecord& r) override {
        records.push_back(r);
    }
    void FinishSession(Tarvex::AbilityType) override { ++finished; }
    void ToggleGraphActivation() override {}

    Tarvex::ItemPtr Take() {
        // The at call throws when the list runs out, so a test has to supply a stage for each item
        // asked for, including those that replace a denied one.
        auto stage = stages.at(next++);
        return stage->GenItems(Tarvex::AbilityType::DARTBOARD2D_XY, {}, {}, {}).front();
    }

    std::vector<std::shared_ptr<Dartboard2D>> stages;
    std::size_t next = 0;
    int denied = 0;
    int finished = 0;
    float initialAbility = -1;
    std::vector<std::int32_t> generationInfo;
    std::vector<Tarvex::AnswerState> outcomes;
    std::vector<Tarvex::Persistence::AdditionalDataRecord> records;
};

TEST(Mode2Manager, AdaptiveRoundsPlayTheSessionsItemsAndReportEachShot) {
    auto adaptivity = std::make_shared<ScriptedAdaptivity>();
    // The first two boards differ in their pieces, 5 and 7, but degree 90 and ring 2 of 2 put both
    // goals at (5, 0). The third has its goal at (0, -5/3).
    adaptivity->stages = {std::make_shared<Dartboard2D>(90, 2, 5, 5, 2), std::make_shared<Dartboard2D>(90, 2, 7, 5, 2),
                          std::make_shared<Dartboard2D>(180, 3, 4, 5, 1)};
    auto run = DefaultRun();
    run->isAdaptivityEnabled = true;
    run->SetMinPieces(3);
    Scene2D scene(run, adaptivity);
    scene.Frame(2);
    Mode2Manager& m = *scene.manager;
    EXPECT_FLOAT_EQ(adaptivity->initialAbility, 2.5f);
    // The minimum pieces set above, then the minimum rings, which keep their default of 1.
    EXPECT_EQ(adaptivity->generationInfo, (std::vector<std::int32_t>{3, 1}));
    EXPECT_EQ(m.CurrentStage(), adaptivity->stages[0]);

    scene.input->world = GoalCell(m);
    scene.input->primary = true;
    scene.Frame();
    // The submit skips the replay in the first frame; the second asks for the next item.
    scene.input->submit = true;
    scene.Frame(2);
    // The second item has exactly the first one's goal: it is denied and replaced.
    EXPECT_EQ(adaptivity->denied, 1);
    EXPECT_EQ(m.CurrentStage(), adaptivity->stages[2]);

    // The goal piece is centred on 180 degrees and reaches 45 to either side, while this point
    // lies at degree 0. At 4.9 it is still inside the radius of 5, so it counts as a miss and is
    // not ignored.
    scene.input->world = {0, 4.9f, 0};  // the wrong piece
    scene.input->primary = true;
    scene.Frame();
    EXPECT_EQ(adaptivity->outcomes,
              (std::vector<Tarvex::AnswerState>{Tarvex::AnswerState::Success, Tarvex::AnswerState::Failed}));
    ASSERT_EQ(adaptivity->records.size(), 2u);
    EXPECT_EQ(adaptivity->records[1].SpecialDataDescriptor, "dartShot");
    EXPECT_FLOAT_EQ(adaptivity->records[1].PlayerPositionY, 4.9f);
    // Ring 1 of 3 on a radius of 5, straight down at 180 degrees.
    EXPECT_NEAR(adaptivity->records[1].TargetPositionY, -5.0f / 3.0f, 1e-5f);
    // The goal outline is drawn for the stage's own board (3 rings here), not the fixed-play one.
    auto* drawer = scene.world.Find("GameManager2")->GetComponent<DrawMeshes>();
    // Index 2 belongs to the third ring; a fixed-play board would have a single ring at this
    // point.
    ASSERT_TRUE(drawer->circles[2]);
}

}  // namespace
}  // namespace Spatium
