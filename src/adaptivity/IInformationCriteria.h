#pragma once
// Item-selection criterion: the session chooses the candidate with the largest value.
#include "adaptivity/AdaptivityItem.h"

namespace Tarvex {

class IInformationCriteria {
public:
    virtual ~IInformationCriteria() = default;

    // Called once per candidate on every choice; must not allocate per call.
    virtual double CalculateCriteria(ItemSpan answeredItems, float currentAbility,
                                     const AdaptivityItem& nextItem) = 0;
};

}  // namespace Tarvex
