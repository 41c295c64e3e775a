/*
 * Scores a candidate by the information that it and the answered items give together at the
 * current ability. CalculateCriteria runs once per candidate, so it keeps the answered part in
 * member fields and computes only the candidate's own share anew. InformationSum applies the same
 * FisherReduced formula to the answered items, so both parts are on one scale.
 */
#include "adaptivity/FisherInformation.h"

#include <cmath>

namespace Tarvex {
namespace {

// The logistic e^z / (e^z + 1); 1 where e^z overflows (inf / inf would give not-a-number).
double Logistic(double ez) { return std::isinf(ez) ? 1.0 : ez / (ez + 1.0); }

}  // namespace

double FisherInformation::Pi(double a, double b, double c, double theta) {
    const double L = Logistic(std::exp(a * (theta - b)));
    return c + (1.0 - c) * L;
}

double FisherInformation::PiDerivation(double a, double b, double c, double theta) {
    const double ez = std::exp(a * (theta - b));
    // Where e^z overflows the curve is flat, so the slope is 0; the formula below would divide
    // infinity by infinity.
    if (std::isinf(ez)) return 0.0;
    return (1.0 - c) * a * ez / ((ez + 1.0) * (ez + 1.0));
}

// With a = 1, b = 0 and theta = 0, L is 0.5: c = 0 gives 0.25, while c = 0.25 gives 0.09375 /
// 0.625 = 0.15, so a chance to guess lowers the information.
double FisherInformation::FisherReduced(double a, double b, double c, double theta) {
    const double L = Logistic(std::exp(a * (theta - b)));
    const double denominator = c + (1.0 - c) * L;
    // c = 0 and an item so hard that L rounds to 0: no information rather than 0 / 0.
    if (denominator == 0.0) return 0.0;
    return a * a * (1.0 - c) * L * L * (1.0 - L) / denominator;
}

double FisherInformation::InformationSum(ItemSpan items, double theta) {
    double sum = 0.0;
    for (const ItemPtr& item : items) {
        sum += FisherReduced(item->DiscriminatingPower(), item->Difficulty(), item->GuessingProbability(), theta);
    }
    return sum;
}

double FisherInformation::CalculateCriteria(ItemSpan answeredItems, float currentAbility,
                                            const AdaptivityItem& nextItem) {
    // The comparison goes by parameter values and not by item pointers, so an answered item whose
    // difficulty was changed in place still forces a new sum.
    bool same = cacheValid && cachedAbility == currentAbility && cachedAnswered.size() == answeredItems.size();
    for (std::size_t i = 0; same && i < answeredItems.size(); ++i) {
        const AdaptivityItem& item = *answeredItems[i];
        const Parameters& kept = cachedAnswered[i];
        same = kept.a == item.DiscriminatingPower() && kept.b == item.Difficulty() && kept.c == item.GuessingProbability();
    }
    const auto theta = static_cast<double>(currentAbility);
    if (!same) {
        cachedAnswered.clear();
        for (const ItemPtr& item : answeredItems) {
            cachedAnswered.push_back({item->DiscriminatingPower(), item->Difficulty(), item->GuessingProbability()});
        }
        cachedSum = InformationSum(answeredItems, theta);
        cachedAbility = currentAbility;
        cacheValid = true;
    }
    return cachedSum + FisherReduced(nextItem.DiscriminatingPower(), nextItem.Difficulty(),
                                     nextItem.GuessingProbability(), theta);
}

}  // namespace Tarvex
