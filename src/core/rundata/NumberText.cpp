#include "core/rundata/NumberText.h"

#include <cmath>

#include "adaptivity/FloatText.h"

namespace Spatium {

std::string FormatNumber(float value) { return Tarvex::FloatText::Shortest(value); }

std::string FormatNumber(double value) { return Tarvex::FloatText::Shortest(value); }

std::string FormatRounded(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    // nearbyint follows the default rounding mode, which rounds halves to even.
    return Tarvex::FloatText::Shortest(std::nearbyint(value * scale) / scale);
}

}  // namespace Spatium
