#include "games/dart/DartResultText.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "adaptivity/FloatText.h"
#include "core/language/ShownNumber.h"

namespace Spatium {

ResultLine ChooseResultLine(bool isCampaignLevel, std::int32_t hits, std::int32_t scoreToReach, float personalBest,
                            float best) {
    ResultLine line;
    const double score = hits;
    if (isCampaignLevel && hits < scoreToReach) {
        line.kind = ResultKind::CampaignNotCompleted;
        line.text = {"game_CampaignNotCompleted", {}};
        line.restartOverride = true;
    } else if (isCampaignLevel) {
        line.kind = ResultKind::CampaignCompleted;
        line.text = {"game_CampaignCompleted", {}};
    } else if (score <= personalBest) {
        line.kind = ResultKind::HighScoreValue;
        line.text = {"game_HighScoreValue", {Tarvex::FloatText::Shortest(personalBest)}};
    } else if (score > best) {
        line.kind = ResultKind::HighScoreNew;
        line.text = {"game_HighScoreNew", {}};
    } else {
        line.kind = ResultKind::PersonalHighScoreNew;
        line.text = {"game_PersonalHighScoreNew", {}};
    }
    return line;
}

TextRequest RoundText(std::int32_t round) { return {"game_Round", {std::to_string(round)}}; }

TextRequest GameOverTitle() { return {"game_GameOver", {}}; }

TextRequest HitsText(std::int32_t hits, const std::string& resultLine) {
    return {"game_Hits", {std::to_string(hits), resultLine}};
}

std::string TimerText(float seconds) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, seconds, std::chars_format::fixed, 1);
    if (result.ec != std::errc()) return ShownNumber("0.0");
    return ShownNumber(std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)));
}

float TimerFill(float timeRemaining, float maxTime) {
    if (!(maxTime > 0.0f)) return 0.0f;
    return std::clamp(timeRemaining / maxTime, 0.0f, 1.0f);
}

}  // namespace Spatium
