/*
 * Tests the ability estimate made from answered items, along with the score it climbs and its grid
 * helpers. The answers decide the path: none leave the ability as it is, agreeing ones move it
 * part of the way to a difficulty bound, and mixed ones start a search for a peak of the score. An
 * estimator needs its bounds and divisor set before the agreeing case, which the helper below
 * does.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "ItemFactory.h"
#include "adaptivity/DebugLog.h"
#include "adaptivity/IRTUtility.h"
#include "adaptivity/MLEHillClimbing.h"

using AdaptivityTest::MakeItem;
using Tarvex::AnswerState;
using Tarvex::ItemList;
using Tarvex::MLEHillClimbing;

namespace {

MLEHillClimbing Estimator(double minDifficulty = 1.0, double maxDifficulty = 10.0) {
    MLEHillClimbing estimator;
    estimator.SetDifficultyBounds(minDifficulty, maxDifficulty);
    estimator.ReestimationDivisor(2.0);
    return estimator;
}

}  // namespace

TEST(IRTUtility, ScoreIsTheSumOfResponseLikelihoodsWithSinglePrecisionE) {
    EXPECT_EQ(Tarvex::IRTUtility::E, 2.7182817459106445);
    const ItemList items = {MakeItem(3.0f, 1.0f, AnswerState::Success), MakeItem(4.0f, 2.0f, AnswerState::Failed)};
    // Despite the function's name, no logarithm is taken: plain probabilities are added. The
    // exponents are 1 * (4.5 - 3) = 1.5 and 2 * (4.5 - 4) = 1. The constant is e rounded to float,
    // so std::exp would give slightly different sums.
    const double e = 2.7182817459106445;
    const double solved = std::pow(e, 1.5) / (std::pow(e, 1.5) + 1.0);
    const double failed = 1.0 / (std::pow(e, 1.0) + 1.0);
    EXPECT_DOUBLE_EQ(Tarvex::IRTUtility::LogLikelihood(4.5, items), solved + failed);
    EXPECT_EQ(Tarvex::IRTUtility::LogLikelihood(4.0, {}), 0.0);
    // Far beyond the overflow of E^z the terms keep their limits instead of becoming not-a-number.
    const ItemList extreme = {MakeItem(0.0f, 1000.0f, AnswerState::Success), MakeItem(0.0f, 1000.0f, AnswerState::Failed)};
    // The exponent is 10000, where E^z is infinite and inf / inf would be not-a-number; the limits
    // are 1 for the solved item and 0 for the failed one.
    EXPECT_EQ(Tarvex::IRTUtility::LogLikelihood(10.0, extreme), 1.0);
}

TEST(MLEHillClimbing, EmptyListKeepsTheAbility) {
    // With both bounds at 0 the ability 3.25 lies outside them and still comes back unclamped.
    for (const double bounds : {0.0, 10.0}) {
        auto estimator = Estimator(-bounds, bounds);
        EXPECT_EQ(estimator.EstimateAbility({}, 3.25), 3.25);
    }
}

TEST(MLEHillClimbing, AgreeingAnswersMoveHalfWayToABound) {
    struct Case {
        AnswerState outcome;
        double from, expected;
    };
    auto estimator = Estimator();
    // Only the passed ability, the bounds 1 and 10 and the divisor 2 count, not the difficulties:
    // 5 + (10 - 5) / 2 = 7.5 and 5 - (5 - 1) / 2 = 3. From 0, below the lower bound, failures
    // raise the ability: 0 - (0 - 1) / 2 = 0.5.
    for (const Case& c : {Case{AnswerState::Success, 0, 5}, Case{AnswerState::Success, 5, 7.5},
                          Case{AnswerState::Failed, 5, 3}, Case{AnswerState::Failed, 0, 0.5}}) {
        const ItemList items = {MakeItem(2.0f, 12, c.outcome), MakeItem(8.0f, 12, c.outcome)};
        EXPECT_EQ(estimator.EstimateAbility(items, c.from), c.expected) << c.from;
    }
}

TEST(MLEHillClimbing, MixedAnswersWalkToTheFirstPeak) {
    auto estimator = Estimator();
    const ItemList peak = {MakeItem(3.0f, 12, AnswerState::Success), MakeItem(7.0f, 12, AnswerState::Failed)};
    const double five = estimator.EstimateAbility(peak, 0.0);
    EXPECT_NEAR(five, 5.0, 1e-4);
    EXPECT_NE(five, 5.0);  // the grid search ends on a point near, not at, the peak

    // At equal difficulty and discrimination the two probabilities add up to 1 at every ability,
    // so the score is flat and has no peak to climb.
    const ItemList same = {MakeItem(5.0f, 12, AnswerState::Success), MakeItem(5.0f, 12, AnswerState::Failed)};
    EXPECT_EQ(estimator.EstimateAbility(same, 0.0), 5.0);

    // Solved the hard one, failed the easy one: the score dips between them, the walk keeps the
    // easier end and then drifts below it by up to one step per pass.
    const ItemList dip = {MakeItem(7.0f, 12, AnswerState::Success), MakeItem(3.0f, 12, AnswerState::Failed)};
    EXPECT_NEAR(estimator.EstimateAbility(dip, 0.0), 3.0 - 4.0 / 7.0, 1e-4);
}

TEST(MLEHillClimbing, RefusesUnansweredAndDeniedItems) {
    auto estimator = Estimator();
    for (const AnswerState bad : {AnswerState::Unanswered, AnswerState::Denied}) {
        const ItemList items = {MakeItem(3.0f, 12, AnswerState::Success), MakeItem(5.0f, 12, bad)};
        try {
            estimator.EstimateAbility(items, 1.0);
            FAIL();
        } catch (const std::invalid_argument& error) {
            EXPECT_STREQ(error.what(),
                         "Unanswered or Denied items in answered Items! Cannot estimate Ability with the list of "
                         "answered items");
        }
        // The refusal must leave the item as it was, not turn it into a failed answer.
        EXPECT_EQ(items[1]->Outcome(), bad);
    }
}

TEST(MLEHillClimbing, LinSpaceAndArange) {
    using V = std::vector<double>;
    EXPECT_EQ(MLEHillClimbing::LinSpace(1, 2, 0, true), V{});
    // A single point is the start even with the end included, where a step of (stop - start) /
    // (count - 1) would divide by zero.
    EXPECT_EQ(MLEHillClimbing::LinSpace(1, 2, 1, true), V{1});
    EXPECT_EQ(MLEHillClimbing::LinSpace(0, 9, 10, true), (V{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(MLEHillClimbing::LinSpace(0, 4, 4, false), (V{0, 1, 2, 3}));
    const V grid = MLEHillClimbing::LinSpace(3, 7, 10, true);
    ASSERT_EQ(grid.size(), 10u);
    EXPECT_DOUBLE_EQ(grid[9], 7.0);
    // The second argument is a count, not an end, and the start drops its fraction: -2.7 becomes
    // -2.
    EXPECT_EQ(MLEHillClimbing::Arange(-2.7, 3), (V{-2, -1, 0}));
    EXPECT_EQ(MLEHillClimbing::Arange(1.9, 0), V{});
}

TEST(MLEHillClimbing, DebugLinesShowTheReestimation) {
    std::vector<std::string> lines;
    Tarvex::DebugLog::SetSink([&](std::string_view line) { lines.emplace_back(line); });
    auto estimator = Estimator();
    estimator.DebugEnabled(true);
    estimator.ReestimateTheta(5.0, true);
    estimator.ReestimateTheta(5.0, false);
    // The sink holds a reference to the local lines, so it is removed before the assertion below,
    // which can leave the test early.
    Tarvex::DebugLog::SetSink({});
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "Positive Reestimation: 5 + ((10 - 5) / 2) = 7.5");
    EXPECT_EQ(lines[1], "Negative Reestimation: 5 - ((5 - 1) / 2) = 3");
}
