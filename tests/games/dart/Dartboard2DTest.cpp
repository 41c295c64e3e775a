/*
 * Checks the board that one dart round is played on and the formula that rates how hard it is. A
 * board takes its angle, ring count, piece count, radius and goal ring, works out the goal
 * position and its ids, and makes one test item on request. The item's difficulty comes from
 * DartItemFunctions unless the caller passes its own function. The expected numbers follow from
 * the constructor's arguments, whose order is rings before pieces.
 */
#include "games/dart/Dartboard2D.h"

#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "adaptivity_service/RiriZiziredizuRodaruz.h"
#include "common/Errors.h"
#include "engine/core/Random.h"
#include "engine/platform/Guid.h"
#include "games/dart/DartItemFunctions.h"

namespace Spatium {
namespace {

using Tarvex::AbilityType;

TEST(Dartboard2D, InRangeValuesAreKeptAndTheGoalSitsOnTheRingsOuterEdge) {
    const Dartboard2D board(90, 2, 4, 5, 1);
    EXPECT_FLOAT_EQ(board.Degree(), 90);
    EXPECT_EQ(board.CurrentRing(), 1);
    // The tolerance is half a piece's angle: 360 / 4 = 90 degrees a piece, so 45 to either side of
    // the goal's direction.
    EXPECT_FLOAT_EQ(board.Tolerance(), 45);
    // Ring 1 of 2 on a radius of 5 ends at 5 * 1 / 2 = 2.5. Degree 90 lies on the positive x axis
    // and degree 0 on the positive y axis.
    EXPECT_NEAR(board.GoalPosition().x, 2.5f, 1e-5f);
    EXPECT_NEAR(board.GoalPosition().y, 0, 1e-5f);
    EXPECT_TRUE(Engine::IsGuid(board.Guid()));
    // The guid marks the single board, not its values: two boards built from equal arguments
    // differ.
    EXPECT_NE(board.Guid(), Dartboard2D(90, 2, 4, 5, 1).Guid());

    EXPECT_FLOAT_EQ(Dartboard2D(359, 1, 3, 5, 1).Degree(), 359);
    const Dartboard2D centre(0, 3, 3, 5, 0);  // ring 0 puts the goal at the centre
    EXPECT_EQ(centre.CurrentRing(), 0);
    EXPECT_EQ(centre.GoalPosition(), glm::vec3(0));
}

TEST(Dartboard2D, OutOfRangeValuesAreDrawnAtRandomButTheTaskIdKeepsThem) {
    Engine::Random random(7);
    // The accepted range ends at 359 inclusive, so 359.5 already counts as out of range.
    for (float degree : {-1.0f, 359.5f, 1000.0f}) {
        for (int ring : {-1, 4}) {
            const Dartboard2D board(degree, 3, 3, 5, ring, &random);
            EXPECT_GE(board.Degree(), 0);
            EXPECT_LE(board.Degree(), 359);
            // A drawn ring starts at 1, although a caller may ask for ring 0, the centre.
            EXPECT_GE(board.CurrentRing(), 1);
            EXPECT_LE(board.CurrentRing(), 3);
            // The id is built from the requested values, so boards with the same out-of-range
            // request share it even when their drawn goals differ.
            EXPECT_EQ(board.TaskId(), DartboardTaskId(degree, 3, 3, 5, ring));
        }
    }
    EXPECT_EQ(Dartboard2D(-1, 3, 3, 5, -1, &random).TaskId(), "dartboard_d_-1_p_3_r_3_r_5_cr_-1");
}

TEST(Dartboard2D, TaskIdsTellBoardsWithDifferentPiecesApart) {
    EXPECT_EQ(Dartboard2D(30, 2, 3, 5, 1).TaskId(), "dartboard_d_30_p_3_r_2_r_5_cr_1");
    // Fractions are written without trailing zeros, and pieces come before rings, the reverse of
    // the constructor's order.
    EXPECT_EQ(Dartboard2D(12.5f, 1, 8, 4.25f, 1).TaskId(), "dartboard_d_12.5_p_8_r_1_r_4.25_cr_1");
    EXPECT_NE(Dartboard2D(30, 2, 3, 5, 1).CreateTaskId(), Dartboard2D(30, 2, 4, 5, 1).CreateTaskId());
    // CreateTaskId appends the goal position to the board's id; ring 1 of 1 at degree 0 gives (0,
    // 5, 0).
    EXPECT_EQ(Dartboard2D(0, 1, 2, 5, 1).CreateTaskId(), "dartboard_d_0_p_2_r_1_r_5_cr_1_item_gpx_0_gpy_5_gpz_0");
}

TEST(Dartboard2D, TaskIdAndPoolIndexAreSetOnce) {
    Dartboard2D board(10, 1, 2, 5, 1);
    const std::string id = board.TaskId();
    // The task id is already there after construction, so this assignment is ignored. The pool
    // index keeps the first value assigned, while the guid can be replaced.
    board.TaskId("other");
    EXPECT_EQ(board.TaskId(), id);
    board.PoolIdx(4);
    board.PoolIdx(9);
    EXPECT_EQ(board.PoolIdx(), 4);
    board.Guid("g");
    EXPECT_EQ(board.Guid(), "g");
}

TEST(Dartboard2D, RejectsBoardsWithoutPiecesOrRings) {
    EXPECT_THROW(Dartboard2D(0, 1, 0, 5, 1), std::invalid_argument);
    EXPECT_THROW(Dartboard2D(0, 0, 3, 5, 0), std::invalid_argument);
}

TEST(Dartboard2D, GenItemsMakesOneItemOnceWithTheDefaultFunctions) {
    auto board = std::make_shared<Dartboard2D>(40, 2, 3, 5, 2);
    const auto& first = board->GenItems(AbilityType::DARTBOARD2D_XY, {}, {}, {});
    ASSERT_EQ(first.size(), 1u);
    const auto item = first.front();
    // Pieces times rings to the power 1.2, plus 0.03 for each degree: 3 * 2.297 + 1.2 = about
    // 8.09.
    EXPECT_NEAR(item->Difficulty(), 3 * std::pow(2.0f, 1.2f) + 0.03f * 40, 1e-4f);
    EXPECT_FLOAT_EQ(item->DiscriminatingPower(), RiriZiziredizuRodaruz::Instance().DefaultDiscriminationPower());
    EXPECT_FLOAT_EQ(item->DiscriminatingPower(), 12.0f);
    // A blind throw picks one of 3 * 2 = 6 cells.
    EXPECT_FLOAT_EQ(item->GuessingProbability(), 1.0f / 6.0f);
    EXPECT_EQ(item->Outcome(), Tarvex::AnswerState::Unanswered);
    EXPECT_EQ(item->Stage().get(), board.get());
    EXPECT_EQ(item->StageGuid(), board->Guid());
    EXPECT_EQ(item->TaskId(), board->CreateTaskId());

    // The board keeps its first item, so the function returning 99 has no effect on a later call.
    const auto& again = board->GenItems(AbilityType::DARTBOARD2D_XY, [](const std::vector<float>&) { return 99.0f; },
                                        {}, {});
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again.front(), item);
    EXPECT_EQ(board->Items().size(), 1u);
}

TEST(Dartboard2D, GivenFunctionsReceiveTheParameterList) {
    auto board = std::make_shared<Dartboard2D>(90, 4, 7, 5, 2);
    std::vector<float> seen;
    const auto& items = board->GenItems(
        AbilityType::DARTBOARD2D_XY,
        [&](const std::vector<float>& p) {
            // The list holds pieces, rings, goal x, goal y and degree, in that order; the checks
            // below rely on these positions.
            seen = p;
            return 1.5f;
        },
        [](const std::vector<float>&) { return 2.0f; }, {});
    EXPECT_FLOAT_EQ(items.front()->Difficulty(), 1.5f);
    EXPECT_FLOAT_EQ(items.front()->DiscriminatingPower(), 2.0f);
    // The empty third function falls back to the default, 1 / (7 * 4).
    EXPECT_FLOAT_EQ(items.front()->GuessingProbability(), 1.0f / 28.0f);
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_FLOAT_EQ(seen[0], 7);
    EXPECT_FLOAT_EQ(seen[1], 4);
    EXPECT_NEAR(seen[2], 2.5f, 1e-5f);
    EXPECT_NEAR(seen[3], 0, 1e-5f);
    EXPECT_FLOAT_EQ(seen[4], 90);
}

TEST(Dartboard2D, OtherAbilitiesAndReparameterisingAreNotImplemented) {
    auto board = std::make_shared<Dartboard2D>(0, 1, 2, 5, 1);
    EXPECT_THROW(board->GenItems(AbilityType::DARTBOARD2D_XZ, {}, {}, {}), NotImplementedError);
    // The failed call must not leave a half-made item behind.
    EXPECT_TRUE(board->Items().empty());
    EXPECT_THROW(board->UpdateItemParameter(AbilityType::DARTBOARD2D_XY), NotImplementedError);
}

TEST(DartItemFunctions, DifficultyExamples) {
    const DartItemFunctions f;
    // The angle adds 0.03 times its distance to the nearer of 0 and 90 degrees. So 40 and 50 both
    // add 1.2, giving 2 * 1 + 1.2 = 3.2, and 90 adds nothing.
    struct Case {
        float pieces, rings, degree, difficulty;
    } cases[] = {{2, 1, 0, 2.0f}, {2, 1, 40, 3.2f}, {3, 2, 0, 6.892f}, {8, 4, 40, 43.42f}, {2, 1, 50, 3.2f},
                 {2, 1, 90, 2.0f}};
    for (const auto& c : cases) {
        // The goal's distance does not count: try the centre and the rim.
        for (float distance : {0.0f, 5.0f}) {
            const std::vector<float> p{c.pieces, c.rings, 0, distance, c.degree};
            EXPECT_NEAR(f.DartboardDiffculty(p), c.difficulty, 5e-3f) << c.pieces << " " << c.rings << " " << c.degree;
        }
    }
    EXPECT_FLOAT_EQ(DartItemFunctions::DegreeTerm(40), DartItemFunctions::DegreeTerm(50));
    EXPECT_FLOAT_EQ(DartItemFunctions::DegreeTerm(0), DartItemFunctions::DegreeTerm(90));
    // A list that is too short raises an error instead of being read past its end.
    EXPECT_THROW(f.DartboardDiffculty({1, 2}), std::out_of_range);
}

}  // namespace
}  // namespace Spatium
