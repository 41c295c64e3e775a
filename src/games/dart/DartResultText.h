#pragma once
// The texts of the dart game as keys with their replacements, so the choice can be tested without
// a language file; the game looks them up with LanguageHelper::GetText.
#include <cstdint>
#include <string>
#include <vector>

namespace Spatium {

struct TextRequest {
    std::string key;
    std::vector<std::string> replacements;
};

enum class ResultKind { CampaignNotCompleted, CampaignCompleted, HighScoreValue, HighScoreNew, PersonalHighScoreNew };

struct ResultLine {
    ResultKind kind = ResultKind::HighScoreValue;
    TextRequest text;
    bool restartOverride = false;  // the game-over screen offers a restart instead of going on
};

// The line under the hit count on the game-over screen. personalBest and best are the earlier
// results (negative infinity when there are none), read before this run is stored.
ResultLine ChooseResultLine(bool isCampaignLevel, std::int32_t hits, std::int32_t scoreToReach, float personalBest,
                            float best);

TextRequest RoundText(std::int32_t round);
TextRequest GameOverTitle();
TextRequest HitsText(std::int32_t hits, const std::string& resultLine);

// The timer's text: one decimal, with the decimal mark of the player's language.
std::string TimerText(float seconds);
// The timer's fill, in [0, 1]; 0 for a round time that is not positive.
float TimerFill(float timeRemaining, float maxTime);

}  // namespace Spatium
