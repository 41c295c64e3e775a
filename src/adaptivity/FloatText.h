#pragma once
// Locale-independent text forms of numbers, shared by the adaptivity engine and the games.
#include <string>

namespace Tarvex::FloatText {

// Seven significant digits in the style of printf's "%.7G" in the C locale ("0.25", "1E+07",
// "INF"). Task identifiers are built with it, so its output is part of the stored data.
std::string G7(double value);

// The shortest text that reads back to the same value, in the runtime's default culture-neutral
// style: plain digits for decimal exponents from -5 to below 7 (float) or 15 (double), otherwise
// scientific with an upper-case E and a signed exponent of at least two digits ("1E+20",
// "1.5E-07"). Used by the records' text forms and debug log lines.
std::string Shortest(float value);
std::string Shortest(double value);

}  // namespace Tarvex::FloatText
