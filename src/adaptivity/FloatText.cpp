/*
 * Builds number texts from std::to_chars, which ignores the locale. The two Shortest overloads go
 * through ShortestOf, which deals with the non-finite values and passes the scientific digits to
 * Layout for the final form. G7 rounds to a fixed precision instead, and ForJson goes through text
 * only to find a better double.
 */
#include "adaptivity/FloatText.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>
#include <system_error>

namespace Tarvex::FloatText {
namespace {

// Lays out the shortest round-trip digits of a scientific text ("-1.2345e+06") either in plain
// digits or in scientific form, as the runtime's default number text does.
std::string Layout(std::string_view scientific, int plainDigitsLimit) {
    // The text must contain an 'e', which the scientific format ensures for finite values.
    // "1.2345e+03" becomes digits 12345 and exponent 3, and so "1234.5"; zero arrives as "0e+00"
    // and leaves as "0".
    std::string result;
    std::size_t pos = 0;
    if (scientific[pos] == '-') {
        result += '-';
        ++pos;
    }
    const std::size_t ePos = scientific.find('e');
    std::string digits;
    for (std::size_t i = pos; i < ePos; ++i) {
        if (scientific[i] != '.') digits += scientific[i];
    }
    const int exponent = std::atoi(std::string(scientific.substr(ePos + 1)).c_str());
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

    // Plain digits from 1E-04 up to the limit, as printf's %G and the runtime's default form switch.
    if (exponent >= -4 && exponent < plainDigitsLimit) {
        if (exponent >= 0) {
            // An exponent of 6 means seven digits before the point, so "1e+06" is filled up with
            // six zeros to 1000000.
            const auto intDigits = static_cast<std::size_t>(exponent) + 1;
            if (digits.size() <= intDigits) {
                result += digits;
                result.append(intDigits - digits.size(), '0');
            } else {
                result += digits.substr(0, intDigits);
                result += '.';
                result += digits.substr(intDigits);
            }
        } else {
            // The exponent counts the first digit's place after the point, so one zero fewer is
            // inserted: "1.5e-04" gets three and becomes 0.00015.
            result += "0.";
            result.append(static_cast<std::size_t>(-exponent - 1), '0');
            result += digits;
        }
        return result;
    }
    result += digits[0];
    if (digits.size() > 1) {
        result += '.';
        result += digits.substr(1);
    }
    result += 'E';
    result += exponent < 0 ? '-' : '+';
    const int magnitude = std::abs(exponent);
    if (magnitude < 10) result += '0';
    result += std::to_string(magnitude);
    return result;
}

template <class T>
std::string ShortestOf(T value, int plainDigitsLimit) {
    // These must return before Layout, which would find no exponent in their texts.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    return Layout(std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)), plainDigitsLimit);
}

}  // namespace

std::string G7(double value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 7);
    std::string text(buffer, result.ptr);
    // Raises the exponent letter and the letters of "inf" and "nan"; digits and signs stay as they
    // are.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

std::string Shortest(float value) { return ShortestOf(value, 7); }

double ForJson(float value) {
    if (!std::isfinite(value)) return static_cast<double>(value);
    char buffer[32];
    // The shortest text that identifies the float, such as "0.1", is read again as a double,
    // giving the double nearest to 0.1 and not the widened float.
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    double shortest = 0.0;
    const auto parsed = std::from_chars(buffer, written.ptr, shortest);
    // Guard against a double rounding that would not narrow back to the same float.
    if (parsed.ec != std::errc() || static_cast<float>(shortest) != value) return static_cast<double>(value);
    return shortest;
}

std::string Shortest(double value) { return ShortestOf(value, 15); }

}  // namespace Tarvex::FloatText
