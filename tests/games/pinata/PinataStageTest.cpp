// The pinata's task pool: its size, order, task ids (stored in item windows, so they must never
// change) and difficulties; one item per pinata ability.
#include "games/pinata/PinataStage.h"

#include <gtest/gtest.h>

#include <set>

#include "common/Errors.h"
#include "games/pinata/StageGeneratorPinata.h"

namespace Spatium {
namespace {

using Tarvex::AbilityType;

// Returns null when the entry is not a PinataStage, and pool.at throws past the end. The tests
// dereference the result unchecked, so both would show as a hard failure.
std::shared_ptr<PinataStage> At(const Tarvex::StageList& pool, std::size_t i) {
    return std::dynamic_pointer_cast<PinataStage>(pool.at(i));
}

// The pool is laid out as axis, then tolerance, then target, so an entry sits at axis * 380 +
// tolerance * 20 + target. The last one is 2 * 380 + 18 * 20 + 19 = 1139, and 3 * 19 * 20 gives
// the 1140 stages.
TEST(StageGeneratorPinata, PoolHolds1140StagesXFirstByToleranceThenTarget) {
    const auto pool = StageGeneratorPinata().GenerateStages();
    ASSERT_EQ(pool.size(), 1140u);
    const auto first = At(pool, 0);
    EXPECT_EQ(first->GetAxisType(), AxisType::X);
    EXPECT_FLOAT_EQ(first->Tolerance(), 0.05f);
    EXPECT_FLOAT_EQ(first->TargetValue(), -1.0f);
    const auto last = At(pool, 1139);
    EXPECT_EQ(last->GetAxisType(), AxisType::Z);
    EXPECT_NEAR(last->Tolerance(), 0.95f, 1e-5);
    EXPECT_NEAR(last->TargetValue(), 0.9f, 1e-5);
    // 19 tolerances of 20 targets per axis.
    EXPECT_EQ(At(pool, 380)->GetAxisType(), AxisType::Y);
    EXPECT_EQ(At(pool, 379)->GetAxisType(), AxisType::X);
    // Index 19 is the last target of the first tolerance. Index 20 starts the targets again at -1
    // with the next wider tolerance.
    EXPECT_FLOAT_EQ(At(pool, 20)->TargetValue(), -1.0f);
    EXPECT_GT(At(pool, 20)->Tolerance(), At(pool, 19)->Tolerance());
    std::set<std::string> ids;
    for (std::size_t i = 0; i < pool.size(); ++i) ids.insert(At(pool, i)->TaskId());
    EXPECT_EQ(ids.size(), 1140u) << "every task id is its own";
}

// The ids contain rounding residue such as 0.5000001, and 7.450581E-08 where the exact sum would
// be 0. Computing the values in double, or as index times step, would give other strings and break
// the match with stored ids.
TEST(StageGeneratorPinata, TaskIdsCarryTheSinglePrecisionSumsInSevenDigits) {
    const auto pool = StageGeneratorPinata().GenerateStages();
    std::set<std::string> ids;
    for (const auto& stage : pool) ids.insert(std::dynamic_pointer_cast<PinataStage>(stage)->TaskId());
    for (const char* id : {"pinatastage_X_0.05_-1", "pinatastage_Y_0.5000001_0.1000001", "pinatastage_Z_0.35_7.450581E-08"}) {
        EXPECT_TRUE(ids.count(id)) << id;
    }
    EXPECT_FALSE(ids.count("pinatastage_X_0.05_1")) << "+1 is never reached";
    EXPECT_FALSE(ids.count("pinatastage_X_1_0")) << "tolerance 1 is never reached";
    EXPECT_EQ(At(pool, 0)->CreateTaskId(), "pinatastage_X_0.05_-1_item");
}

TEST(PinataStage, ItemDifficultyGuessingAndOneItemPerAbility) {
    auto stage = std::make_shared<PinataStage>(AxisType::X, 0.05f, -1.0f);
    const auto& items = stage->GenItems(AbilityType::PINATA_MODE1D_X, {}, {}, {});
    ASSERT_EQ(items.size(), 1u);
    const auto item = items.front();
    // The expected value fits 2 * |target| + 20 for X + 78 * (1 - tolerance): 2 + 20 + 74.1 =
    // 96.1.
    EXPECT_NEAR(item->Difficulty(), 96.1f, 1e-4);
    EXPECT_FLOAT_EQ(item->GuessingProbability(), 0.05f);
    EXPECT_EQ(item->Outcome(), Tarvex::AnswerState::Unanswered);
    EXPECT_EQ(item->TaskId(), "pinatastage_X_0.05_-1_item");
    EXPECT_EQ(item->StageGuid(), stage->Guid());
    EXPECT_EQ(item->Stage(), stage);
    EXPECT_EQ(stage->GenItems(AbilityType::PINATA_MODE1D_X, {}, {}, {}).size(), 1u);
    EXPECT_EQ(stage->GenItems(AbilityType::PINATA_MODE1D_X, {}, {}, {}).front(), item) << "the same item again";
    // GenItems returns the whole list of the stage, not only the items of the requested ability.
    // The unsupported ability below throws without adding to it, so the count stays at two.
    EXPECT_EQ(stage->GenItems(AbilityType::PINATA_MODE1D_Z, {}, {}, {}).size(), 2u) << "a second ability adds one";
    EXPECT_THROW(stage->GenItems(AbilityType::DARTBOARD2D_XY, {}, {}, {}), NotImplementedError);
    EXPECT_EQ(stage->Items().size(), 2u);
    EXPECT_THROW(stage->UpdateItemParameter(AbilityType::PINATA_MODE1D_X), NotImplementedError);
}

TEST(PinataStage, DifficultyGrowsAsTheToleranceShrinksAndPerAxis) {
    struct Case {
        AxisType axis;
        float tolerance, target, difficulty;
    };
    // The rows follow one sum with an axis part of 20 for X, 30 for Y and 40 for Z. The Y row is 2
    // * 0.5 + 30 + 78 * 0.5 = 70, and the X row is 0 + 20 + 3.9 = 23.9.
    const Case cases[] = {
        {AxisType::X, 0.95f, 0.0f, 23.9f},
        {AxisType::Y, 0.5f, 0.5f, 1.0f + 30.0f + 39.0f},
        {AxisType::Z, 0.05f, -1.0f, 116.1f},
        {AxisType::XYZ, 1.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(PinataStage::Difficulty(c.axis, c.tolerance, c.target), c.difficulty, 1e-4)
            << AxisTypeName(c.axis) << " " << c.tolerance;
    }
}

TEST(PinataStage, FirstPoolIndexAndTaskIdStayAndARandomTargetKeepsTheGivenId) {
    PinataStage stage(AxisType::Y, 0.3f, 0.5f);
    // The first index sticks: the second call is ignored and 7 remains. The task id set from
    // outside is ignored in the same way.
    stage.PoolIdx(7);
    stage.PoolIdx(9);
    EXPECT_EQ(stage.PoolIdx(), 7);
    stage.TaskId("other");
    EXPECT_EQ(stage.TaskId(), "pinatastage_Y_0.3_0.5");

    // A single draw could land on 0.5 by chance, so up to five stages are tried and one moved
    // target is enough. The id is still built from the 0.5 that was passed in.
    bool moved = false;
    for (int i = 0; i < 5 && !moved; ++i) {
        PinataStage random(AxisType::Z, 0.3f, 0.5f, true);
        EXPECT_EQ(random.TaskId(), "pinatastage_Z_0.3_0.5");
        EXPECT_GE(random.TargetValue(), -1.0f);
        EXPECT_LE(random.TargetValue(), 1.0f);
        moved = random.TargetValue() != 0.5f;
    }
    EXPECT_TRUE(moved) << "the random flag draws a target";
    EXPECT_NE(PinataStage(AxisType::X, 0.3f, 0.0f).Guid(), PinataStage(AxisType::X, 0.3f, 0.0f).Guid());
}

}  // namespace
}  // namespace Spatium
