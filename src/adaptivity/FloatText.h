#pragma once
// Locale-independent text forms of numbers, shared by the adaptivity engine and the games.
#include <string>

namespace Tarvex::FloatText {

// Seven significant digits in the style of printf's "%.7G" in the C locale ("0.25", "1E+07",
// "INF"). Task identifiers are built with it, so its output is part of the stored data.
std::string G7(double value);

// The shortest text that reads back to the same value, in a culture-neutral default style: plain
// digits for decimal exponents from -4 to below 7 (float) or 15 (double), otherwise
// scientific with an upper-case E and a signed exponent of at least two digits ("1E+20",
// "1.5E-07"). Used by the records' text forms and debug log lines.
std::string Shortest(float value);
std::string Shortest(double value);

// The 64-bit value whose shortest text is the shortest text of value, so that a JSON writer that
// works in doubles writes 0.1f as 0.1 (not 0.10000000149011612) and reading it back as a float
// yields value again.
double ForJson(float value);

}  // namespace Tarvex::FloatText
