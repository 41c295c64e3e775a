#pragma once
// The dart game's own texts as keys with their replacements (the result line is every game's,
// in games/common/GameResultText.h); the game looks them up with LanguageHelper::GetText.
#include <cstdint>
#include <string>
#include <vector>

#include "games/common/GameResultText.h"

namespace Spatium {

TextRequest RoundText(std::int32_t round);
TextRequest HitsText(std::int32_t hits, const std::string& resultLine);

// The timer's text: one decimal, with the decimal mark of the player's language.
std::string TimerText(float seconds);
// The timer's fill, in [0, 1]; 0 for a round time that is not positive.
float TimerFill(float timeRemaining, float maxTime);

}  // namespace Spatium
