#pragma once
// Maximum-likelihood ability estimate by a coarse-to-fine uphill grid walk. When all answers agree
// no maximum exists, so the estimate moves a fixed fraction towards the end of the difficulty range.
#include <cstdint>
#include <vector>

#include "adaptivity/IAbilityEstimator.h"

namespace Tarvex {

class MLEHillClimbing : public IAbilityEstimator {
public:
    MLEHillClimbing() = default;

    // Raises std::invalid_argument when an item is Unanswered or Denied.
    double EstimateAbility(ItemSpan answeredItemsSet, double currentAbility) override;
    void SetDifficultyBounds(double minDiff, double maxDiff) override;

    void ReestimationDivisor(double value) { reestimationDivisor = value; }
    // Turns on the debug log lines of ReestimateTheta (written to Tarvex::DebugLog).
    void DebugEnabled(bool value) { debugEnabled = value; }

    double MinDifficulty() const { return minDifficulty; }
    double MaxDifficulty() const { return maxDifficulty; }

    // Step towards the upper (all correct) or lower bound by 1 / divisor of the distance.
    double ReestimateTheta(double initialAbility, bool allCorrect) const;

    // num points from start to stop; with endpoint the last one is (about) stop.
    static std::vector<double> LinSpace(double start, double stop, std::int32_t num, bool endpoint);
    // count consecutive whole numbers from start truncated towards zero.
    static std::vector<double> Arange(double start, std::int32_t count);

private:
    double minDifficulty = 0.0;
    double maxDifficulty = 0.0;
    double reestimationDivisor = 2.0;
    bool debugEnabled = false;
};

}  // namespace Tarvex
