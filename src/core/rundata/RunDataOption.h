#pragma once
// A practice option a run record offers to the difficulty selection: the option's name (it starts
// with "X", e.g. "XMaxLives"), its allowed values in list order, its current value and how a chosen
// value is applied. Options are listed in the order the record declares them.
#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "core/rundata/AxisType.h"

namespace Spatium {

using RunDataOptionValue = std::variant<std::int32_t, float, AxisType>;

// The value as "{0}" shows it: "5", "0.5", "XY".
std::string OptionValueText(const RunDataOptionValue& value);

struct RunDataOption {
    std::string name;                         // "XMaxLives"
    std::vector<RunDataOptionValue> values;   // the companion "...Values" list
    std::function<RunDataOptionValue()> get;  // reads the option property
    // Writes the property named DisplayName() ("MaxLives"), which for some options differs
    // from what writing the option property itself would do.
    std::function<void(const RunDataOptionValue&)> apply;

    // The name with the letter "X" trimmed from both ends: "MaxLives".
    std::string DisplayName() const;
};

}  // namespace Spatium
