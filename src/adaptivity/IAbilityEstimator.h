#pragma once
// Estimates the ability from a list of answered items.
#include "adaptivity/AdaptivityItem.h"

namespace Tarvex {

class IAbilityEstimator {
public:
    virtual ~IAbilityEstimator() = default;

    // The new ability; the list is not changed.
    virtual double EstimateAbility(ItemSpan answeredItems, double initialAbility) = 0;

    // The range of difficulties of the whole pool.
    virtual void SetDifficultyBounds(double minDifficulty, double maxDifficulty) = 0;
};

}  // namespace Tarvex
