/*
 * Maps axis sets to their text keys, and numbers to axis sets after a range check.
 */
#include "core/rundata/AxisType.h"

namespace Spatium {

const char* AxisTypeName(AxisType axisType) {
    switch (axisType) {
        case AxisType::X: return "X";
        case AxisType::Y: return "Y";
        case AxisType::Z: return "Z";
        case AxisType::XY: return "XY";
        case AxisType::XZ: return "XZ";
        case AxisType::ZY: return "ZY";
        case AxisType::XYZ: return "XYZ";
    }
    return "?";
}

std::optional<AxisType> AxisTypeFromNumber(std::int64_t number) {
    // Checked before the cast narrows to 32 bits, where 4294967296 would turn into 0, which is X.
    // A new enumerator needs a higher bound.
    if (number < 0 || number > 6) return std::nullopt;
    return static_cast<AxisType>(number);
}

}  // namespace Spatium
