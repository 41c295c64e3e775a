// The UFO stage: colour reduction, people and their thresholds, task identifiers, item parameters.
#include <gtest/gtest.h>

#include <set>

#include "adaptivity_service/RiriZiziredizuRodaruz.h"
#include "common/Errors.h"
#include "core/rundata/UfoRunData.h"
#include "engine/core/World.h"
#include "games/ufo/StageGeneratorUfo2D.h"
#include "games/ufo/UfoItemFunctions.h"
#include "games/ufo/UfoStage2D.h"

namespace Spatium {
namespace {

using Tarvex::AbilityType;
using Tarvex::AnswerState;

// Runs a new generator and returns its single stage. A record passed in is shared with the
// generator, so the caller can read afterwards what generation did to it; without one a default
// record is made. The same seed and groups give the same stage contents but a new stage object.
std::shared_ptr<UfoStage2D> Generate(std::int32_t groups, std::int32_t seed, std::shared_ptr<UfoRunData> record = {}) {
    if (!record) record = std::make_shared<UfoRunData>();
    StageGeneratorUfo2D generator(seed, record, groups);
    auto stages = generator.GenerateStages();
    // EXPECT and not ASSERT: a fatal assertion returns without a value, which this function's
    // return type does not allow.
    EXPECT_EQ(stages.size(), 1u);
    return std::static_pointer_cast<UfoStage2D>(stages.front());
}

// Keeps the counts in the order the record's map yields them and drops the names, so a test can
// compare them with a plain list.
std::vector<std::int32_t> Counts(const UfoRunData& record) {
    std::vector<std::int32_t> out;
    for (const auto& [name, count] : record.HumanColorDistribution()) out.push_back(count);
    return out;
}

TEST(UfoStageGenerator, ReducesTheColourCountsByGroupsInPlace) {
    // Map order: red, yellow, dark blue, light blue, green.
    const struct {
        std::int32_t groups;
        // The rows fit one pattern: the people of the dropped colours are spread evenly over the
        // remaining ones, rounded up. With three groups 5 + 3 = 8 are spread over 3, so 3 each:
        // 33, 18, 10. The rounding is why some totals are 61 and not 60.
        std::vector<std::int32_t> counts;
        std::int32_t people;
    } cases[] = {
        {5, {30, 15, 7, 5, 3}, 60}, {4, {31, 16, 8, 6, 0}, 61}, {3, {33, 18, 10, 0, 0}, 61},
        {2, {38, 23, 0, 0, 0}, 61}, {1, {60, 0, 0, 0, 0}, 60},
    };
    for (const auto& c : cases) {
        auto record = std::make_shared<UfoRunData>();
        auto stage = Generate(c.groups, 7, record);
        EXPECT_EQ(Counts(*record), c.counts) << c.groups << " groups";
        EXPECT_EQ(stage->HumanCount(), c.people);
        // Colours reduced to zero no longer count as colours of the stage.
        EXPECT_EQ(stage->HumanColors(), c.groups);
        const auto& items = stage->GenItems(AbilityType::UFO_MODE2D_XZ, {}, {}, {});
        EXPECT_EQ(static_cast<std::int32_t>(items.size()), c.people);
        // A second generation from the reduced record changes nothing.
        Generate(c.groups, 7, record);
        // The dropped colours already stand at zero, so there is nobody left to spread and the
        // counts must hold still.
        EXPECT_EQ(Counts(*record), c.counts) << c.groups << " groups, again";
    }
}

TEST(UfoStage, MakesTheDefaultCrowdOnceInColourOrderWithRunningTaskIds) {
    auto stage = Generate(5, 42);
    // The middle numbers are the counts of red, yellow, green, dark blue and light blue, followed
    // by the largest threshold, 20, and its step, 0.7. Green comes third here, unlike in the
    // record's map.
    EXPECT_EQ(stage->TaskId(), "ufostage_0_30_15_3_7_5_20_0.7_0");
    const auto& items = stage->GenItems(AbilityType::UFO_MODE2D_XZ, {}, {}, {});
    ASSERT_EQ(items.size(), 60u);
    const auto& again = stage->GenItems(AbilityType::UFO_MODE2D_XZ, {}, {}, {});
    // Compares addresses: both calls must return the same list, not two equal ones.
    EXPECT_EQ(&items, &again);
    EXPECT_EQ(again.size(), 60u) << "a second call adds nobody";
    using HC = AdaptivityHuman::HumanColors;
    const std::pair<HC, int> runs[] = {{HC::RED, 30}, {HC::YELLOW, 15}, {HC::GREEN, 3}, {HC::DARK_BLUE, 7},
                                       {HC::LIGHT_BLUE, 5}};
    std::size_t k = 0;
    for (const auto& [color, count] : runs) {
        // k runs through the whole crowd and picks the person and the task id, while i starts
        // again with each colour and sets the threshold. The first yellow person is k = 30 with i
        // = 0, so its threshold is 0 again.
        for (int i = 0; i < count; ++i, ++k) {
            auto human = stage->Human(k);
            EXPECT_EQ(human->Color(), color) << k;
            EXPECT_EQ(human->TaskId(), stage->TaskId() + "_human_" + std::to_string(k));
            EXPECT_FLOAT_EQ(human->HideDistanceTextThreshold(), std::min(20.0f, 0.7f * static_cast<float>(i)))
                << "thresholds climb per colour and stop at the maximum";
            EXPECT_EQ(human->StageGuid(), stage->Guid());
            EXPECT_EQ(human->Stage().get(), stage.get());
            const glm::vec3 at = human->SpawnPosition();
            EXPECT_GE(at.x, -20.0f);
            EXPECT_LE(at.x, 19.0f);
            EXPECT_EQ(at.y, 0.5f);
            // One in sixty: the chance of picking the right person blindly from the whole crowd.
            EXPECT_FLOAT_EQ(human->GuessingProbability(), 1.0f / 60.0f);
            EXPECT_FLOAT_EQ(human->DiscriminatingPower(), RiriZiziredizuRodaruz::Instance().DefaultDiscriminationPower());
            EXPECT_GE(human->Difficulty(), 1.0f);
            EXPECT_LE(human->Difficulty(), 10.0f);
        }
    }
    // The 30th red person would be at 0.7 x 29 = 20.3: it has the maximum.
    EXPECT_FLOAT_EQ(stage->Human(29)->HideDistanceTextThreshold(), 20.0f);
    // Uses a new stage because the one above already has its people, and a finished list could
    // hide how an unsupported ability is handled.
    EXPECT_THROW(Generate(5, 1)->GenItems(AbilityType::PINATA_MODE1D_X, {}, {}, {}), NotImplementedError);
}

// a and b share a seed and c has another. The guid differs even between a and b, so it tells stage
// objects apart, while the task id tells only the setup.
TEST(UfoStage, TaskIdsIgnoreTheSeedButPositionsFollowIt) {
    auto a = Generate(5, 11), b = Generate(5, 11), c = Generate(5, 12);
    EXPECT_EQ(a->TaskId(), c->TaskId());
    EXPECT_NE(a->Guid(), b->Guid());
    a->GenItems(AbilityType::UFO_MODE2D_XZ, {}, {}, {});
    b->GenItems(AbilityType::UFO_MODE2D_XZ, {}, {}, {});
    c->GenItems(AbilityType::UFO_MODE2D_XZ, {}, {}, {});
    int differ = 0;
    for (std::size_t k = 0; k < 60; ++k) {
        EXPECT_EQ(a->Human(k)->SpawnPosition(), b->Human(k)->SpawnPosition());
        if (!(a->Human(k)->SpawnPosition() == c->Human(k)->SpawnPosition())) ++differ;
    }
    // Not all 60 have to differ, since two seeds may put a person on the same spot by chance.
    EXPECT_GT(differ, 40);
}

TEST(UfoStage, ColoursWithoutCountOrMeshGetNobodyButStillCount) {
    // Built directly, without a generator, so it has no meshes until AddMeshes. The counts come in
    // the order of the task id: 10 red, no yellow, then 5 each of green, dark blue and light blue.
    UfoStage2D stage(10, 0, 5, 5, 5, 20.0f, 0.7f, 0.0f);
    EXPECT_EQ(stage.HumanColors(), 4);
    // No light-blue mesh handed in: no light-blue people, yet 25 in the ratios.
    std::vector<std::shared_ptr<Engine::Mesh>> meshes;
    // Held in a variable so that this stage, whose meshes are borrowed, stays alive while the loop
    // walks through them.
    auto full = Generate(5, 1);
    for (const auto& [color, mesh] : full->MeshesForColor()) {
        if (color != AdaptivityHuman::HumanColors::LIGHT_BLUE) meshes.push_back(mesh);
    }
    stage.AddMeshes(meshes);
    const auto& items = stage.GenItems(AbilityType::UFO_MODE2D_XZ, {}, {}, {});
    // 10 + 5 + 5: light blue is missing for want of a mesh, yellow for want of a count.
    EXPECT_EQ(items.size(), 20u);
    EXPECT_THROW(stage.AddMeshes(meshes), std::invalid_argument) << "a second mesh of one colour";
}

TEST(UfoItemFunctions, DifficultyFormula) {
    // p: count, dx, dz, degree, blocks, speed, colour ratio, threshold, distance
    const struct {
        std::vector<float> p;
        float difficulty;
    } cases[] = {
        {{60, 0, 0, 0, 9, 0, 0.5f, 0, 0}, (2.5f + 0.0f + 100.0f / 34.5f) * 0.5f},
        {{60, 3, 4, 0, 9, 0, 0.05f, 2.1f, 5}, (0.25f + 2.1f + 100.0f / 39.5f) * 0.5f},
        {{61, 0, 0, 0, 9, 0, 33.0f / 61.0f, 20, 30}, (5.0f * 33.0f / 61.0f + 20.0f + 100.0f / 65.0f) * 0.5f},
    };
    // The rows fit half the sum of 5 x colour ratio, threshold and 100 / ((count + blocks) / 2 +
    // distance). In the second row (60 + 9) / 2 + 5 = 39.5, in the third (61 + 9) / 2 + 30 = 65.
    // The third has dx and dz at zero but distance 30, so the distance is taken from its own
    // entry.
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(UfoItemFunctions::HumanDifficulty(c.p), c.difficulty);
        EXPECT_FLOAT_EQ(UfoItemFunctions::HumanGuessingProbability(c.p), 1.0f / c.p[0]);
    }
}

TEST(UfoStage, RecomputesOnlyUnansweredAndDeniedPeopleOnTheSessionScale) {
    auto stage = Generate(5, 3);
    // Set before the people are made, because their first difficulties already depend on the
    // distance to the player.
    stage->PlayerPositionOverride(glm::vec3(-20.0f, 3.0f, -20.0f));
    const auto& items = stage->GenItems(AbilityType::UFO_MODE2D_XZ, {}, {}, {});
    // Both start well outside 1 .. 10, so the first person replaces them.
    float lo = 100.0f, hi = -100.0f;
    for (const auto& item : items) {
        lo = std::min(lo, item->Difficulty());
        hi = std::max(hi, item->Difficulty());
    }
    // The pool is stretched over the whole scale: its easiest person sits at 1 and its hardest at
    // 10.
    EXPECT_FLOAT_EQ(lo, 1.0f);
    EXPECT_FLOAT_EQ(hi, 10.0f);
    // Three kinds of people from here on: item 0 is answered and must keep its value, item 1 is
    // denied, and the rest are unanswered.
    items[0]->Outcome(AnswerState::Success);
    items[1]->Outcome(AnswerState::Denied);
    const float answered = items[0]->Difficulty();
    std::vector<float> before;
    for (const auto& item : items) before.push_back(item->Difficulty());
    // Flying to the far corner changes the distances, and so the unanswered difficulties.
    stage->PlayerPositionOverride(glm::vec3(19.0f, 3.0f, 19.0f));
    stage->UpdateItemParameter(AbilityType::UFO_MODE2D_XZ);
    EXPECT_EQ(items[0]->Difficulty(), answered);
    int changed = 0;
    // Starts at 1 because the answered person was checked just above.
    for (std::size_t k = 1; k < items.size(); ++k) {
        if (items[k]->Difficulty() != before[k]) ++changed;
        EXPECT_GE(items[k]->Difficulty(), 1.0f);
        EXPECT_LE(items[k]->Difficulty(), 10.0f) << "recomputed values stay on the pool's scale";
    }
    // More than 30 of the 59 is enough, as some people may come out with the value they had.
    EXPECT_GT(changed, 30);
    EXPECT_NE(items[1]->Difficulty(), before[1]) << "denied people are recomputed";
}

TEST(UfoStage, SessionRenormalisationAfterAnUpdateKeepsThePoolOnOneScale) {
    // The session maps its pool once at the start; the stage's values are already on 1..10, so
    // the session's own update (which renormalises with its first mapping) neither raises nor
    // moves them.
    Engine::World world;  // development builds show the pool in a graph window
    auto record = std::make_shared<UfoRunData>();
    // A manager of the test's own and not the shared instance, so the session leaves nothing
    // behind for other tests.
    RiriZiziredizuRodaruz manager;
    StageGeneratorUfo2D generator(5, record, 5);
    manager.InitializeSession(AbilityType::UFO_MODE2D_XZ, 0.0f, generator);
    auto stage = std::static_pointer_cast<UfoStage2D>(manager.NextStage(AbilityType::UFO_MODE2D_XZ));
    stage->PlayerPositionOverride(glm::vec3(15.0f, 3.0f, -15.0f));
    stage->UpdateItemParameter(AbilityType::UFO_MODE2D_XZ);
    // Taken after the stage's own update and before the session's, so the comparison below shows
    // what the session's mapping alone does.
    std::vector<float> staged;
    for (const auto& item : stage->Items()) staged.push_back(item->Difficulty());
    EXPECT_NO_THROW(manager.UpdateItemParameter(AbilityType::UFO_MODE2D_XZ));
    // The small tolerance is for float rounding when values are mapped again.
    for (std::size_t k = 0; k < staged.size(); ++k) EXPECT_NEAR(stage->Items()[k]->Difficulty(), staged[k], 1e-4f);
    EXPECT_NO_THROW(manager.RecordAllDifficulties(AbilityType::UFO_MODE2D_XZ));
    manager.FinishSession(AbilityType::UFO_MODE2D_XZ);
}

}  // namespace
}  // namespace Spatium
