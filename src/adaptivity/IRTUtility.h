#pragma once
// Likelihood score used by the maximum-likelihood estimator.
#include "adaptivity/AdaptivityItem.h"

namespace Tarvex {

class IRTUtility {
public:
    IRTUtility() = delete;

    // Euler's number as a single-precision value, widened: the likelihood is defined with it.
    static constexpr double E = static_cast<double>(2.718281828459045f);

    // The sum over the items of their response likelihoods at theta (not of their logarithms):
    // (E^z)^u / (E^z + 1) with z = (theta - difficulty) * discrimination and u the outcome (0 or 1).
    // The guessing probability plays no part.
    static double LogLikelihood(double theta, ItemSpan answeredItems);
};

}  // namespace Tarvex
