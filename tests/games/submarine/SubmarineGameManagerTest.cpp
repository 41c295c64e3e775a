// The course's bookkeeping: checkpoints, lives, light and charge, sonification, results, and the
// adaptive placement of checkpoints.
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include <SDL.h>

#include "SubmarineTestWorld.h"
#include "engine/input/InputManager.h"
#include "games/submarine/SubmarineStage.h"

namespace Spatium {
namespace {

using namespace SubmarineTest;
using Tarvex::AnswerState;

TEST(SubmarineGameManager, ARandomCourseHasFourCheckpointsAndATargetWithinReach) {
    Course c;
    c.Build();
    c.Frames(1);
    // Five checkpoints are made, numbered 0 to 4. The indices used below rely on it, so a
    // different count ends the test.
    ASSERT_EQ(c.manager->Checkpoints().size(), 5u);
    EXPECT_EQ(c.manager->RunData().levelName, "submarineGameManager_RandomLevel") << "named by key, in any language";
    EXPECT_EQ(c.manager->NextTarget(), 0);
    glm::vec3 previous = c.spawn->transform()->position();
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(c.Checkpoint(i).Number(), i);
        // Each step is measured from the place before it, the first one from the spawn, because
        // that is where the submarine starts the leg.
        const glm::vec3 d = c.At(i) - previous;
        for (int axis = 0; axis < 2; ++axis) {
            EXPECT_GE(std::fabs(d[axis]), 1.0f);
            // Half a reference size is the edge of the area, and the 0.5 taken off keeps the
            // checkpoint's centre inside it. The lower bound of 1 per axis keeps two checkpoints
            // from landing on each other.
            EXPECT_LE(std::fabs(d[axis]), kReferenceSize / 2.0f - 0.5f);
        }
        EXPECT_EQ(d.z, 0.0f);
        previous = c.At(i);
    }
    EXPECT_EQ(c.SubAt(), c.spawn->transform()->position());
    EXPECT_FALSE(c.audio->muted);
}

TEST(SubmarineGameManager, CheckpointsAreReachedInOrderOnceEach) {
    Course c;
    c.Build();
    c.Frames(1);
    SubmarineGameManager& m = *c.manager;
    // A later checkpoint and an impossible number are refused without side effects, so the call
    // for 0 still finds the course at its start.
    EXPECT_FALSE(m.CheckIfNextTarget(1));
    EXPECT_FALSE(m.CheckIfNextTarget(-1));
    EXPECT_TRUE(m.CheckIfNextTarget(0));
    EXPECT_FALSE(m.CheckIfNextTarget(0)) << "a second entry into the reached checkpoint does nothing";
    EXPECT_EQ(m.NextTarget(), 1);
    EXPECT_EQ(m.CheckpointsReached(), 1);
    EXPECT_EQ(std::count(c.audio->sounds.begin(), c.audio->sounds.end(), "win"), 1) << "one win per checkpoint";
    EXPECT_TRUE(m.WaitAfterCheckpoint());
    EXPECT_FALSE(SubmarineGameManager::IsShown(*c.spawn)) << "the spawn hides once the first checkpoint is reached";
    // The reference area belongs to the next target, so reaching checkpoint 0 hands it on to
    // checkpoint 1, and it has to be active at once.
    EXPECT_TRUE(m.Reference() == c.Checkpoint(1).gameObject()->GetComponentInChildren<Background>());
    EXPECT_TRUE(m.Reference()->IsActive());
    c.Frames(31);
    EXPECT_FALSE(m.WaitAfterCheckpoint()) << "movement resumes after a second";
    EXPECT_TRUE(m.CheckIfNextTarget(1));
    EXPECT_FALSE(SubmarineGameManager::IsShown(*c.Checkpoint(0).gameObject())) << "two places back hides";
    EXPECT_TRUE(SubmarineGameManager::IsShown(*c.Checkpoint(1).gameObject())) << "the last reached stays";
    // These calls follow each other without a frame between them, so the pause after a checkpoint
    // holds the movement but not the counting.
    for (int i = 2; i < 5; ++i) EXPECT_TRUE(m.CheckIfNextTarget(i));
    // After the last checkpoint there is no target, which is written as -1.
    EXPECT_EQ(m.NextTarget(), -1);
    EXPECT_TRUE(m.Done());
    ASSERT_EQ(c.results->results.size(), 1u);
    EXPECT_FALSE(c.results->results[0].canceled);
    ASSERT_TRUE(c.menu->gameOver);
    EXPECT_NE(c.menu->gameOver->statsText.find("game_HighScoreNew"), std::string::npos) << c.menu->gameOver->statsText;
    // A win leaves the restart override empty; losing the last life sets it.
    EXPECT_FALSE(c.menu->gameOver->restartOverride);
    EXPECT_TRUE(c.results->achievementChecks.empty()) << "only adaptive runs count for achievements";
}

TEST(SubmarineGameManager, ALostLifeRespawnsAtTheLastReachedPoint) {
    Course c;
    c.Build();
    c.Frames(1);
    SubmarineGameManager& m = *c.manager;
    c.sub.root->transform()->SetPosition({3.0f, 3.0f, 0.0f});
    m.LoseLife();
    EXPECT_EQ(c.SubAt(), c.spawn->transform()->position()) << "first leg: back to the spawn";
    EXPECT_EQ(m.LivesLeft(), 4);
    ASSERT_TRUE(m.CheckIfNextTarget(0));
    // Without this frame the second LoseLife() would fall into the same frame as the first and
    // cost nothing.
    c.Frames(1);
    c.sub.root->transform()->SetPosition({30.0f, 0.0f, 0.0f});
    m.LoseLife();
    EXPECT_EQ(c.SubAt(), c.At(0)) << "later legs: back to the last checkpoint reached";
    EXPECT_EQ(m.LivesLost(), 2);
    EXPECT_EQ(std::count(c.audio->sounds.begin(), c.audio->sounds.end(), "lose"), 2);
}

// Two separate guards are tested: one life at most per frame, and none once the game is done.
TEST(SubmarineGameManager, OneFrameCostsOneLifeAndAFinishedGameNone) {
    Course c;
    c.run->maxLives = 3;
    c.Build();
    c.Frames(1);
    SubmarineGameManager& m = *c.manager;
    m.LoseLife();
    m.LoseLife();  // the same step: leaving the area while touching a rock
    EXPECT_EQ(m.LivesLeft(), 2);
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(m.CheckIfNextTarget(i));
    // The new frame lifts the one-life-per-frame guard, so only the finished game can stop the
    // next loss.
    c.Frames(1);
    m.LoseLife();
    EXPECT_EQ(m.LivesLeft(), 2) << "a hit after the win loses nothing";
    // The late hit must not store a second result either.
    EXPECT_EQ(c.results->results.size(), 1u);
}

TEST(SubmarineGameManager, LosingTheLastLifeEndsTheGameAndStoresOnlyAdaptiveRuns) {
    for (const bool adaptive : {false, true}) {
        Course c;
        c.run->maxLives = 1;
        c.run->isAdaptivityEnabled = adaptive;
        // Created for both passes but handed to the course only in the adaptive one; the test
        // keeps its own pointer to ask for the finished sessions afterwards.
        auto memory = std::make_shared<InMemoryGameAdaptivity>(3);
        if (adaptive) c.adaptivity = memory;
        c.Build();
        c.Frames(1);
        c.manager->LoseLife();
        // The single life is already gone, so this call must not end the game or its session a
        // second time.
        c.manager->LoseLife();
        EXPECT_TRUE(c.manager->Done());
        ASSERT_TRUE(c.menu->gameOver);
        EXPECT_TRUE(c.menu->gameOver->restartOverride);
        EXPECT_EQ(c.menu->gameOver->statsText, "game_CampaignNotCompleted");
        if (adaptive) {
            ASSERT_EQ(c.results->results.size(), 1u);
            // A lost adaptive run is stored as canceled, while a completed course is stored with
            // that flag false.
            EXPECT_TRUE(c.results->results[0].canceled);
            EXPECT_EQ(memory->FinishedSessions().size(), 1u) << "the session ends once";
        } else {
            EXPECT_TRUE(c.results->results.empty());
        }
    }
}

// Hands out the real grid's items as a session would, and records what the game answers.
class ScriptedAdaptivity : public IGameAdaptivity {
public:
    // Reports no known ability, so the game has to start the session without an earlier value.
    std::optional<float> CurrentAbility(Tarvex::AbilityType) override { return std::nullopt; }
    void InitializeSession(Tarvex::AbilityType ability, float, Tarvex::IStageGenerator& generator,
                           const std::vector<std::int32_t>&) override {
        // The stages are kept as a member next to the items taken from the first of them; later
        // stages are not used.
        stages = generator.GenerateStages();
        items = stages.front()->GenItems(ability, {}, {}, {});
    }
    // Items come in list order and start over at the end, so a test can tell by index which one is
    // in use. InitializeSession() has to run first: with an empty list the remainder would divide
    // by zero.
    Tarvex::ItemPtr NextItem(Tarvex::AbilityType) override { return items[next++ % items.size()]; }
    // A denied item is used up like any other, so after three denials the game holds the item at
    // index 3.
    Tarvex::ItemPtr DenyItem(Tarvex::AbilityType ability, const Tarvex::ItemPtr&) override {
        ++denied;
        return NextItem(ability);
    }
    void SetItemOutcome(Tarvex::AbilityType, Tarvex::AnswerState outcome) override { outcomes.push_back(outcome); }
    void LogRecord(Tarvex::AbilityType, const Tarvex::Persistence::AdditionalDataRecord& record) override {
        reasons.push_back(record.SpecialDataDescriptor);
    }
    void FinishSession(Tarvex::AbilityType) override { ++finished; }
    void ToggleGraphActivation() override {}

    Tarvex::StageList stages;
    Tarvex::ItemList items;
    std::size_t next = 0;
    int denied = 0;
    int finished = 0;
    std::vector<AnswerState> outcomes;
    std::vector<std::string> reasons;
};

TEST(SubmarineGameManager, AdaptiveCheckpointsArePlacedByItemsFromTheReachedOne) {
    Course c;
    c.run->isAdaptivityEnabled = true;
    auto scripted = std::make_shared<ScriptedAdaptivity>();
    c.adaptivity = scripted;
    // The spawn is moved away from the origin, so a checkpoint placed relative to the origin would
    // be noticed.
    c.Build(AxisType::XY, {20.0f, -4.0f, 0.0f});
    c.Frames(1);
    SubmarineGameManager& m = *c.manager;
    // In a plane every item fails the depth test: three denials, the fourth item is used.
    EXPECT_EQ(scripted->denied, 3);
    // Items 0, 1 and 2 were denied, so index 3 holds the one that placed checkpoint 0.
    const auto first = AsCheckpoint(scripted->items[3]);
    EXPECT_EQ(c.At(0), glm::vec3(20.0f, -4.0f, 0.0f) + glm::vec3(first->ItemXCoord(), first->ItemYCoord(), 0.0f))
        << "relative to the spawn";
    EXPECT_EQ(scripted->reasons, std::vector<std::string>{"start"});

    // A life lost on a leg: the failure is reported once, the later success not at all.
    m.LoseLife();
    m.LoseLife();
    // The two calls above share a frame and cost one life; after this frame the next call costs
    // another. That is why "lifeLost" appears twice in the reasons and not three times.
    c.Frames(1);
    m.LoseLife();
    ASSERT_TRUE(m.CheckIfNextTarget(0));
    // Two lives were lost and the checkpoint was still reached, yet the item gets a single answer,
    // given at the first loss.
    EXPECT_EQ(scripted->outcomes, std::vector<AnswerState>{AnswerState::Failed});
    // The second leg again spends three denials, on items 4 to 6, and uses item 7.
    const auto second = AsCheckpoint(scripted->items[7]);
    EXPECT_EQ(c.At(1), c.At(0) + glm::vec3(second->ItemXCoord(), second->ItemYCoord(), 0.0f));
    ASSERT_TRUE(m.CheckIfNextTarget(1));
    EXPECT_EQ(scripted->outcomes.back(), AnswerState::Success) << "a clean leg reports success";
    EXPECT_EQ(scripted->reasons, (std::vector<std::string>{"start", "lifeLost", "lifeLost", "foundTarget", "foundTarget"}));
}

TEST(SubmarineGameManager, TheLightNeedsChargeDrainsItAndGoesOutWhenItIsGone) {
    Course c;
    // A charge of 1 is small enough to run out within the frames below.
    c.run->maxCameraCharge = 1;
    c.Build();
    c.Frames(1);
    SubmarineGameManager& m = *c.manager;
    m.ToggleCameraInit();
    EXPECT_TRUE(m.IsLightOn());
    EXPECT_TRUE(m.IsUsingCamera()) << "the zoom out runs";
    EXPECT_EQ(m.Reference()->IsActive(), true);
    c.Frames(20);
    // The zoom out has ended, so the camera is free again while the light goes on draining the
    // charge.
    EXPECT_FALSE(m.IsUsingCamera());
    EXPECT_NEAR(c.manager->playerCamera->transform()->localPosition().z, SubmarineGameManager::kZoomLit, 1e-4f);
    EXPECT_LT(m.CameraChargeLeft(), 0.4f);
    c.Frames(30);
    // Compared exactly, because the charge has to be clamped at zero and not merely come close to
    // it.
    EXPECT_EQ(m.CameraChargeLeft(), 0.0f) << "never below zero";
    EXPECT_FALSE(m.IsLightOn()) << "out once the charge is gone and the zoom back has run";
    EXPECT_NEAR(c.manager->playerCamera->transform()->localPosition().z, SubmarineGameManager::kZoomDark, 1e-4f);
    m.ToggleCameraInit();
    EXPECT_FALSE(m.IsLightOn()) << "no charge, no light";
    // Each layer is one bit of the mask. With the light out the camera draws just these two
    // layers, so a bit left over from the lit view would fail the comparison.
    const std::uint32_t dark = (1u << kLayerVisibleOnlyWithoutLight) | (1u << kLayerPlayer);
    EXPECT_EQ(c.manager->playerCamera->cullingMask, dark);
}

TEST(SubmarineGameManager, TheLightStopsTheSubmarine) {
    Course c;
    c.Build();
    auto* movement = c.sub.root->AddComponent<SubmarineBasicMovement>();
    // The movement asks the manager whether it may steer, so the two are joined before the first
    // frame runs.
    movement->submarineGameManager = c.manager;
    c.Frames(1);
    c.manager->ToggleCameraInit();
    const glm::vec3 before = c.SubAt();
    c.Frames(5);
    EXPECT_EQ(c.SubAt(), before);
    EXPECT_TRUE(c.manager->IsLightOn());
}

// A key held from the mistake would steer the submarine straight out of the area again and cost
// life after life; after a lost life it waits until the controls are let go.
TEST(SubmarineGameManager, AKeyHeldThroughALostLifeDoesNotSteerOutAgainUntilItIsLetGo) {
    // The input manager is one shared instance, so keys left down by another test would steer
    // here. It is reset at the start and again at the end.
    auto& input = Engine::InputManager::Instance();
    input.ResetState();
    // Feeds a key press or release through the same entry point as real SDL events. The braces
    // zero the fields that are not set, and both the key code and the scan code are filled in, so
    // they agree whichever is read.
    const auto key = [&input](SDL_Keycode code, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = code;
        e.key.keysym.scancode = SDL_GetScancodeFromKey(code);
        input.HandleEvent(e);
    };
    Course c;
    c.Build();
    auto* movement = c.sub.root->AddComponent<SubmarineBasicMovement>();
    movement->submarineGameManager = c.manager;
    c.Frames(1);
    const glm::vec3 start = c.SubAt();
    key(SDLK_RIGHT, true);
    c.Frames(2);
    EXPECT_GT(c.SubAt().x, start.x) << "the key steers";
    c.manager->LoseLife();
    const glm::vec3 respawn = c.SubAt();
    // Long enough for a steering submarine to move visibly; an exact match with the respawn point
    // means that the held key was ignored in every frame.
    c.Frames(20);
    EXPECT_EQ(c.SubAt(), respawn) << "still held: the submarine waits";
    EXPECT_EQ(c.manager->LivesLost(), 1);
    EXPECT_TRUE(movement->HeldAfterLostLife());
    key(SDLK_RIGHT, false);
    // The hold is lifted by a frame that sees the controls released, so the new press must come
    // after it and not together with the release.
    c.Frames(1);
    EXPECT_FALSE(movement->HeldAfterLostLife());
    key(SDLK_RIGHT, true);
    c.Frames(2);
    EXPECT_GT(c.SubAt().x, respawn.x) << "a new press steers again";
    key(SDLK_RIGHT, false);
    input.ResetState();
}

TEST(SubmarineGameManager, In3DTheLightGoesOutAfterTheViewTurnedBack) {
    Course c;
    c.Build(AxisType::XYZ);
    c.Frames(1);
    SubmarineGameManager& m = *c.manager;
    m.ToggleCameraInit();
    EXPECT_TRUE(m.IsLightOn());
    m.LookAtTargetInit();
    EXPECT_TRUE(m.customCamera->IsDoingAnimation());
    // Switching off in the middle of a turn does not put the light out at once: the view first
    // turns back to rest, and the camera counts as in use until then.
    m.ToggleCameraInit();
    EXPECT_TRUE(m.IsUsingCamera());
    c.Frames(40);
    EXPECT_FALSE(m.IsLightOn());
    EXPECT_FALSE(m.IsUsingCamera());
    // Both angles have to end at rest, or the view would stay turned towards the target after the
    // light is out.
    EXPECT_NEAR(m.customCamera->AngleH(), 0.0f, 1e-4f);
    EXPECT_NEAR(m.customCamera->AngleV(), 0.0f, 1e-4f);
}

TEST(SubmarineGameManager, TheSoundHearsTheScreenAxesAsTheAxisSetsAxes) {
    struct Case {
        AxisType axis;
        glm::vec3 player;  // what is heard of a submarine at (2, 3, 0) from the area's middle
    };
    // The submarine moves along the screen's x and y in each case, but is heard on the chosen
    // axes. For ZY the 2 along the screen's x is heard as z, for XZ the 3 along its y is heard as
    // z, and the axis not in the set stays 0.
    for (const Case& k : {Case{AxisType::XY, {2, 3, 0}}, Case{AxisType::ZY, {0, 3, 2}}, Case{AxisType::XZ, {2, 0, 3}}}) {
        Course c;
        c.run->axisType = k.axis;
        c.Build();
        c.Frames(1);
        // Positions are heard relative to the middle of the active area, so the test places the
        // submarine from there as well.
        const glm::vec3 area = c.manager->Reference()->transform()->position();
        c.sub.root->transform()->SetPosition(area + glm::vec3(2.0f, 3.0f, 0.0f));
        c.Frames(1);
        EXPECT_EQ(c.audio->player, k.player) << AxisTypeName(k.axis);
        EXPECT_EQ(c.audio->reference, glm::vec3(kReferenceSize));
        // Outside the area the submarine is heard at its edge (the area is switched off here, so
        // leaving it costs nothing); the target is never clamped.
        c.manager->Reference()->IsActive(false);
        c.sub.root->transform()->SetPosition(area + glm::vec3(40.0f, 0.0f, 0.0f));
        c.Frames(1);
        // The length is compared because the offset of 40 lands on x or on z depending on the axis
        // set; clamping has to shorten it to half a reference size in each case.
        EXPECT_EQ(glm::length(c.audio->player), kReferenceSize / 2.0f) << AxisTypeName(k.axis);
    }
}

TEST(SubmarineGameManager, AxisSetsOutsideThePlanesAndSpaceAreRefused) {
    Course c;
    c.Build();
    // A single axis is neither a plane nor space, so it is refused by an exception instead of
    // being replaced by a default.
    EXPECT_THROW(c.manager->SetAxisType(AxisType::X), std::invalid_argument);
    c.manager->SetAxisType(AxisType::ZY);
    EXPECT_EQ(c.manager->AbilityType(), Tarvex::AbilityType::SUBMARINE_MODE2D_ZY);
    // The choice is written back to the run data too, so the manager's ability type and the stored
    // axis set stay in step.
    EXPECT_EQ(c.run->axisType, AxisType::ZY);
}

}  // namespace
}  // namespace Spatium
