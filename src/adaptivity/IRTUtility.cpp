/*
 * Adds up how well an ability value explains each answer, as the score that MLEHillClimbing
 * compares between grid points; an empty list scores 0.
 */
#include "adaptivity/IRTUtility.h"

#include <cmath>

namespace Tarvex {

double IRTUtility::LogLikelihood(double theta, ItemSpan answeredItems) {
    double score = 0.0;
    for (const ItemPtr& item : answeredItems) {
        const double z = (theta - static_cast<double>(item->Difficulty())) * static_cast<double>(item->DiscriminatingPower());
        const double ez = std::pow(E, z);
        const auto u = static_cast<double>(static_cast<std::int32_t>(item->Outcome()));
        if (std::isinf(ez)) {
            // The limit of the term, where inf / inf would give not-a-number.
            score += u == 1.0 ? 1.0 : 0.0;
            continue;
        }
        // At z = 1 a success adds about 0.73 and a failure about 0.27; both skip the second pow
        // call.
        const double numerator = u == 1.0 ? ez : (u == 0.0 ? 1.0 : std::pow(ez, u));
        score += numerator / (ez + 1.0);
    }
    return score;
}

}  // namespace Tarvex
