/*
 * Turns option values and option names into display text.
 */
#include "core/rundata/RunDataOption.h"

#include "core/rundata/NumberText.h"

namespace Spatium {

std::string OptionValueText(const RunDataOptionValue& value) {
    struct Visitor {
        std::string operator()(std::int32_t v) const { return std::to_string(v); }
        std::string operator()(float v) const { return FormatNumber(v); }
        std::string operator()(AxisType v) const { return AxisTypeName(v); }
    };
    return std::visit(Visitor{}, value);
}

// "XMaxLives" has its first other letter at 1 and its last at 8, giving the 8 characters
// "MaxLives". An empty name or one made only of X gives empty text.
std::string RunDataOption::DisplayName() const {
    const auto first = name.find_first_not_of('X');
    if (first == std::string::npos) return {};
    const auto last = name.find_last_not_of('X');
    return name.substr(first, last - first + 1);
}

}  // namespace Spatium
