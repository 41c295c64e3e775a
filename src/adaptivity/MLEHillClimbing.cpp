/*
 * Estimates the ability as the point where the answers' likelihood score is highest.
 * EstimateAbility searches the span of the answered difficulties with ever finer grids, scoring
 * each point through IRTUtility. When all answers have the same outcome it skips the search, and
 * ReestimateTheta moves the ability part of the way towards a pool bound, so SetDifficultyBounds
 * has to be called before that. An empty list leaves the ability unchanged.
 */
#include "adaptivity/MLEHillClimbing.h"

#include <array>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "adaptivity/DebugLog.h"
#include "adaptivity/FloatText.h"
#include "adaptivity/IRTUtility.h"

namespace Tarvex {
namespace {

constexpr std::int32_t GridPoints = 10;
constexpr int MaxPasses = 10;
// Two grid points this close are the same peak found again.
constexpr double SamePeak = 1.0000000000000006e-6;

}  // namespace

void MLEHillClimbing::SetDifficultyBounds(double minDiff, double maxDiff) {
    minDifficulty = minDiff;
    maxDifficulty = maxDiff;
}

double MLEHillClimbing::EstimateAbility(ItemSpan answeredItemsSet, double currentAbility) {
    if (answeredItemsSet.empty()) return currentAbility;

    bool allCorrect = true;
    bool allFailed = true;
    double lo = std::numeric_limits<double>::infinity();
    double hi = -std::numeric_limits<double>::infinity();
    for (const ItemPtr& item : answeredItemsSet) {
        const auto outcome = static_cast<std::int32_t>(item->Outcome());
        // Negative outcomes are refused because the score would otherwise raise e^z to a negative
        // power and still return a plausible number.
        if (outcome < 0) {
            throw std::invalid_argument(
                "Unanswered or Denied items in answered Items! Cannot estimate Ability with the list of answered items");
        }
        allCorrect = allCorrect && outcome == 1;
        allFailed = allFailed && outcome == 0;
        const auto difficulty = static_cast<double>(item->Difficulty());
        if (difficulty < lo) lo = difficulty;
        if (difficulty > hi) hi = difficulty;
    }
    // With only successes and positive discriminations the score keeps rising with theta, so there
    // is no peak between the difficulties to find; with only failures it keeps falling.
    if (allCorrect) return ReestimateTheta(currentAbility, true);
    if (allFailed) return ReestimateTheta(currentAbility, false);

    // Coarse-to-fine walk uphill: each pass walks a grid until the score falls, then the next
    // pass searches one grid step either side of the best point so far.
    double bestTheta = -std::numeric_limits<double>::infinity();
    // The best point is kept across passes, because a finer grid need not contain it: after a best
    // of 4 with step 1, the next grid runs from 3 to 5 in steps of 2/9 and misses 4 itself.
    double bestScore = -std::numeric_limits<double>::infinity();
    const auto divisions = static_cast<double>(static_cast<float>(GridPoints - 1));
    std::array<double, GridPoints> grid{};
    for (int pass = 0; pass < MaxPasses; ++pass) {
        // The same points as LinSpace(lo, hi, GridPoints, true), without a heap list per pass.
        const double spacing = (hi - lo) / divisions;
        for (std::int32_t i = 0; i < GridPoints; ++i) grid[static_cast<std::size_t>(i)] = lo + spacing * static_cast<double>(i);
        const double step = grid[1] - grid[0];

        double prevScore = -std::numeric_limits<double>::infinity();
        for (const double theta : grid) {
            const double score = IRTUtility::LogLikelihood(theta, answeredItemsSet);
            // An equal score lets the walk go on; only a drop ends it, and the points beyond are
            // not scored in this pass.
            if (score < prevScore) break;
            if (score > bestScore) {
                // The test runs only on an improvement. In the first pass bestTheta is still minus
                // infinity, so the distance is infinite and the first point cannot end the search.
                if (std::abs(bestTheta - theta) < SamePeak) return theta;
                bestTheta = theta;
                bestScore = score;
            }
            prevScore = score;
        }
        lo = bestTheta - step;
        hi = bestTheta + step;
    }
    // Reached when no improvement was small enough to stop early. If all difficulties are equal,
    // every grid collapses to that one value, which is then the result.
    return bestTheta;
}

double MLEHillClimbing::ReestimateTheta(double initialAbility, bool allCorrect) const {
    const double theta = initialAbility;
    if (allCorrect) {
        // With a divisor of 4, an ability of 2 and a maximum of 10 the result is 2 + 8 / 4 = 4.
        // The failure branch mirrors this: from 6 with a minimum of 2 it gives 5.
        const double result = (maxDifficulty - theta) / reestimationDivisor + theta;
        if (debugEnabled) {
            DebugLog::Write("Positive Reestimation: " + FloatText::Shortest(theta) + " + ((" +
                            FloatText::Shortest(maxDifficulty) + " - " + FloatText::Shortest(theta) + ") / " +
                            FloatText::Shortest(reestimationDivisor) + ") = " + FloatText::Shortest(result));
        }
        return result;
    }
    const double result = theta - (theta - minDifficulty) / reestimationDivisor;
    if (debugEnabled) {
        DebugLog::Write("Negative Reestimation: " + FloatText::Shortest(theta) + " - ((" + FloatText::Shortest(theta) +
                        " - " + FloatText::Shortest(minDifficulty) + ") / " + FloatText::Shortest(reestimationDivisor) +
                        ") = " + FloatText::Shortest(result));
    }
    return result;
}

std::vector<double> MLEHillClimbing::LinSpace(double start, double stop, std::int32_t num, bool endpoint) {
    if (num < 1) return {};
    // A single point with the endpoint included would divide by num - 1 = 0 below.
    if (endpoint && num == 1) return {start};
    // From 0 to 10 with five points, the step is 2.5 with the endpoint and 2 without it, which
    // ends the list at 8.
    const double step = endpoint ? (stop - start) / static_cast<double>(static_cast<float>(num - 1))
                                 : (stop - start) / static_cast<double>(num);
    std::vector<double> values = Arange(0.0, num);
    for (double& i : values) i = start + step * i;
    return values;
}

std::vector<double> MLEHillClimbing::Arange(double start, std::int32_t count) {
    std::vector<double> values;
    if (count <= 0) return values;
    values.reserve(static_cast<std::size_t>(count));
    // The fraction of the start is dropped, so 2.7 with a count of 3 gives 2, 3, 4.
    const double first = std::trunc(start);
    for (std::int32_t i = 0; i < count; ++i) values.push_back(first + static_cast<double>(i));
    return values;
}

}  // namespace Tarvex
