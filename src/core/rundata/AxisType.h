#pragma once
// The axis sets a game is played on. The value names are also the text keys of the axis labels.
#include <cstdint>
#include <optional>
#include <string>

namespace Spatium {

enum class AxisType : std::int32_t { X = 0, Y = 1, Z = 2, XY = 3, XZ = 4, ZY = 5, XYZ = 6 };

// "X", "Y", ... "XYZ".
const char* AxisTypeName(AxisType axisType);

// The axis set with this number, or none outside 0..6.
std::optional<AxisType> AxisTypeFromNumber(std::int64_t number);

}  // namespace Spatium
