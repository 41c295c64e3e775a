/*
 * Turns round, hits and time into text requests or display values without keeping any state.
 */
#include "games/dart/DartResultText.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "core/language/ShownNumber.h"

namespace Spatium {

TextRequest RoundText(std::int32_t round) { return {"game_Round", {std::to_string(round)}}; }

TextRequest HitsText(std::int32_t hits, const std::string& resultLine) {
    return {"game_Hits", {std::to_string(hits), resultLine}};
}

std::string TimerText(float seconds) {
    char buffer[64];
    // Rounds to one decimal, so 12.34 becomes 12.3; to_chars ignores the C locale, leaving the
    // decimal mark to ShownNumber.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, seconds, std::chars_format::fixed, 1);
    if (result.ec != std::errc()) return ShownNumber("0.0");
    return ShownNumber(std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)));
}

float TimerFill(float timeRemaining, float maxTime) {
    // Written as a negation so that NaN also gives 0. Example: 3 of 12 seconds gives 0.25.
    if (!(maxTime > 0.0f)) return 0.0f;
    return std::clamp(timeRemaining / maxTime, 0.0f, 1.0f);
}

}  // namespace Spatium
