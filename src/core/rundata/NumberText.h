#pragma once
// Locale-independent text forms of numbers for values shown to the player.
#include <string>

namespace Spatium {

// The shortest text that reads back as the same value, in the default style the records use
// everywhere else ("2.5", "-3", "0.1", "1E+20").
std::string FormatNumber(float value);
std::string FormatNumber(double value);

// The value rounded to `decimals` places, halves to even, in its shortest form ("12.35", "3").
std::string FormatRounded(double value, int decimals);

}  // namespace Spatium
