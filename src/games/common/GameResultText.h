#pragma once
// Texts every game shows at game over, as keys with their replacements so the choice can be
// tested without a language file; the games look them up with LanguageHelper::GetText.
#include <cstdint>
#include <string>
#include <vector>

namespace Spatium {

struct TextRequest {
    std::string key;
    std::vector<std::string> replacements;
};

// The key with its replacements: what a game without texts shows.
std::string KeyText(const TextRequest& request);

enum class ResultKind { CampaignNotCompleted, CampaignCompleted, HighScoreValue, HighScoreNew, PersonalHighScoreNew };

struct ResultLine {
    ResultKind kind = ResultKind::HighScoreValue;
    TextRequest text;
    bool restartOverride = false;  // the game-over screen offers a restart instead of going on
};

// The line under the score on the game-over screen. personalBest and best are the earlier
// results (negative infinity when there are none), read before this run is stored; a score equal
// to the profile's best is not a new one.
ResultLine ChooseResultLine(bool isCampaignLevel, std::int32_t score, std::int32_t scoreToReach, float personalBest,
                            float best);

TextRequest GameOverTitle();

}  // namespace Spatium
