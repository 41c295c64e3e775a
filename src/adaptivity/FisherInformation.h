#pragma once
// Item selection by the item information of the three-parameter logistic model
// (discrimination a, difficulty b, guessing probability c).
#include <vector>

#include "adaptivity/IInformationCriteria.h"

namespace Tarvex {

class FisherInformation : public IInformationCriteria {
public:
    FisherInformation() = default;

    // The information of the answered items plus the candidate at theta = currentAbility.
    double CalculateCriteria(ItemSpan answeredItems, float currentAbility,
                             const AdaptivityItem& nextItem) override;

    // Response probability c + (1 - c) * L, L = e^z / (e^z + 1), z = a * (theta - b).
    static double Pi(double a, double b, double c, double theta);
    // Its derivative with respect to theta.
    static double PiDerivation(double a, double b, double c, double theta);
    // Item information, 0 (never a division by zero) when the probability of failure rounds to 0.
    static double FisherReduced(double a, double b, double c, double theta);
    // The items' information at theta, added up in list order as CalculateCriteria adds it.
    static double InformationSum(ItemSpan items, double theta);

private:
    // The answered items' sum is the same for every candidate of one choice; it is kept with the
    // inputs it was computed from and reused while they are unchanged.
    struct Parameters {
        float a;
        float b;
        float c;
    };
    std::vector<Parameters> cachedAnswered;
    float cachedAbility = 0.0f;
    double cachedSum = 0.0;
    bool cacheValid = false;
};

}  // namespace Tarvex
