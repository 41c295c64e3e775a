// The checkpoint grid, its item functions and identifiers, and the stage's refusals.
#include "games/submarine/SubmarineStage.h"

#include <cmath>
#include <set>
#include <stdexcept>

#include <gtest/gtest.h>

#include "common/Errors.h"

namespace Spatium {
namespace {

using Tarvex::AbilityType;

// The tests build small stages and check the checkpoints GenItems lays out, the figures
// SubItemFunctions computes for them, their identifiers and the arguments a stage refuses.
// GenItems fills the list that Items and later calls share, so it has to run before Items is read.
// The helper below packs a parameter row in the order 10, x, y, z, radius, which the item
// functions read by position.
std::vector<float> Params(float x, float y, float z, float radius) { return {10.0f, x, y, z, radius}; }

TEST(SubmarineStage, GridCountsInAPlaneAndInSpace) {
    SubmarineStage plane(11.0f, AxisType::XY);
    // 155 is 81 + 49 + 25: radii 0.5, 1.5 and 2.5 leave 9, 7 and 5 values per axis, squared in the
    // plane. Cubed in space they give 729 + 343 + 125 = 1197.
    EXPECT_EQ(plane.GenItems(AbilityType::SUBMARINE_MODE2D_XY, {}, {}, {}).size(), 155u);
    SubmarineStage space(11.0f, AxisType::XYZ);
    EXPECT_EQ(space.GenItems(AbilityType::SUBMARINE_MODE3D_XYZ, {}, {}, {}).size(), 1197u);
    // Generated once: a second call hands back the same items.
    const auto& again = plane.GenItems(AbilityType::SUBMARINE_MODE2D_XZ, {}, {}, {});
    EXPECT_EQ(again.size(), 155u);
    // Comparing addresses shows that no copy is made; the differing XZ ability does not trigger a
    // new list.
    EXPECT_EQ(&again, &plane.Items());
}

TEST(SubmarineStage, TheGridIncludesTheLowerLimitNotTheUpperAndKeepsClearOfTheAxes) {
    auto shared = std::make_shared<SubmarineStage>(11.0f, AxisType::XY);
    SubmarineStage& stage = *shared;
    std::set<float> xs;
    for (const auto& item : stage.GenItems(AbilityType::SUBMARINE_MODE2D_XY, {}, {}, {})) {
        const auto c = AsCheckpoint(item);
        ASSERT_TRUE(c);
        xs.insert(c->ItemXCoord());
        EXPECT_EQ(c->ItemZCoord(), 0.0f);
        // A checkpoint may touch an axis but not cross it: radius 1.5 rules out -1, 0 and 1.
        EXPECT_GE(std::fabs(c->ItemXCoord()), c->SizeOfRadius());
        EXPECT_GE(std::fabs(c->ItemYCoord()), c->SizeOfRadius());
        EXPECT_EQ(c->Outcome(), Tarvex::AnswerState::Unanswered);
        EXPECT_EQ(c->StageGuid(), stage.Guid());
    }
    EXPECT_EQ(*xs.begin(), -5.0f);
    EXPECT_FLOAT_EQ(*xs.rbegin(), 4.0f);
    EXPECT_EQ(xs.count(0.0f), 0u) << "a coordinate of 0 admits no checkpoint";
}

TEST(SubmarineStage, DifficultyAndGuessingExamples) {
    struct Case {
        std::vector<float> p;
        float difficulty;
        float guessing;
    };
    // The last two rows share a point: going from radius 1.5 to 0.5 multiplies both figures by
    // 1.25, 6.0 to 7.5 and 0.001 to 0.00125.
    const Case cases[] = {
        {Params(-5, -4, 0, 0.5f), 42.875f, 0.0125f},
        {Params(2, 2, 0, 1.5f), 6.3f, 0.01f},
        {Params(4, -3, 0, 2.5f), 13.125f, 0.0075f},
        {Params(1, 1, 1, 0.5f), 7.5f, 0.00125f},
        {Params(1, 1, 1, 1.5f), 6.0f, 0.001f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(SubItemFunctions::Difficulty(c.p), c.difficulty);
        EXPECT_FLOAT_EQ(SubItemFunctions::GuessingProbability(c.p), c.guessing);
    }
    EXPECT_EQ(SubItemFunctions::GuessingProbability(Params(2, 2, 0, 1.5f)), 1.0f / 100.0f);
    // A z of 0 makes the item two-dimensional, whatever x and y are.
    EXPECT_EQ(SubItemFunctions::Dimensionality(Params(3, -2, 0, 1)), 2);
    EXPECT_EQ(SubItemFunctions::Dimensionality(Params(3, -2, 1, 1)), 3);
}

TEST(SubmarineStage, TaskIdentifiersTellDepthsApart) {
    auto shared = std::make_shared<SubmarineStage>(11.0f, AxisType::XYZ);
    SubmarineStage& stage = *shared;
    EXPECT_EQ(stage.TaskId(), "submarinestage_11_XYZ");
    std::set<std::string> ids;
    for (const auto& item : stage.GenItems(AbilityType::SUBMARINE_MODE3D_XYZ, {}, {}, {})) ids.insert(item->TaskId());
    // Without the depth in the identifier, checkpoints differing only in z would merge and leave
    // 155 entries.
    EXPECT_EQ(ids.size(), 1197u);
    const auto first = AsCheckpoint(stage.Items().front());
    EXPECT_EQ(first->TaskId(), "submarinestage_11_XYZ_checkpoint_-5_-5_-5_-5_5_1_0.5_True");
}

TEST(SubmarineStage, TheStagesOwnAxisSetDecidesPlaneOrSpace) {
    SubmarineStage stage(11.0f, AxisType::XY);
    EXPECT_EQ(stage.GenItems(AbilityType::SUBMARINE_MODE3D_XYZ, {}, {}, {}).size(), 155u);
}

TEST(SubmarineStage, Refusals) {
    EXPECT_THROW(SubmarineStage(11.0f, AxisType::X), std::invalid_argument);
    // EXPECT_THROW checks only the type, so the message needs a catch of its own.
    try {
        SubmarineStage(11.0f, AxisType::Z);
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "The AxisType Z is not supported for the Submarine Game Mode!");
    }
    SubmarineStage stage(11.0f, AxisType::XY);
    EXPECT_THROW(stage.GenItems(AbilityType::DARTBOARD2D_XY, {}, {}, {}), std::invalid_argument);
    EXPECT_THROW(stage.UpdateItemParameter(AbilityType::SUBMARINE_MODE2D_XY), InvalidOperationError);
    stage.PoolIdx(3);
    stage.PoolIdx(7);
    // The first pool index sticks; the later 7 is ignored without an error.
    EXPECT_EQ(stage.PoolIdx(), 3);
}

TEST(StageGeneratorSub, OneStageMadeOnce) {
    StageGeneratorSub gen(11.0f, AxisType::ZY);
    const auto first = gen.GenerateStages();
    ASSERT_EQ(first.size(), 1u);
    // Equal pointers mean the second call returns the stage already made.
    EXPECT_EQ(gen.GenerateStages().front(), first.front());
}

}  // namespace
}  // namespace Spatium
