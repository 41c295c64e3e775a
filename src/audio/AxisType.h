#pragma once
// The axis sets a game is played on. The run records own the type; until they are part of every
// checkout the same definition stands here.
#if __has_include("core/rundata/AxisType.h")
#include "core/rundata/AxisType.h"
#else
#include <cstdint>

namespace Spatium {

enum class AxisType : std::int32_t { X = 0, Y = 1, Z = 2, XY = 3, XZ = 4, ZY = 5, XYZ = 6 };

}  // namespace Spatium
#endif
