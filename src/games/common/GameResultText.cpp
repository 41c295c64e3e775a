/*
 * Decides which result line a finished run earns and returns it as a key with replacements,
 * leaving the lookup to the caller. Campaign runs are decided by scoreToReach alone, other runs by
 * the two earlier bests.
 */
#include "games/common/GameResultText.h"

#include "adaptivity/FloatText.h"
#include "core/language/ShownNumber.h"

namespace Spatium {

std::string KeyText(const TextRequest& request) {
    std::string text = request.key;
    for (const auto& r : request.replacements) text += " " + r;
    return text;
}

ResultLine ChooseResultLine(bool isCampaignLevel, std::int32_t scoreIn, std::int32_t scoreToReach, float personalBest,
                            float best) {
    ResultLine line;
    const double score = scoreIn;
    if (isCampaignLevel && scoreIn < scoreToReach) {
        line.kind = ResultKind::CampaignNotCompleted;
        line.text = {"game_CampaignNotCompleted", {}};
        // The only branch that sets this; the others keep the default of false.
        line.restartOverride = true;
    } else if (isCampaignLevel) {
        line.kind = ResultKind::CampaignCompleted;
        line.text = {"game_CampaignCompleted", {}};
    } else if (score <= personalBest) {
        line.kind = ResultKind::HighScoreValue;
        line.text = {"game_HighScoreValue", {ShownNumber(Tarvex::FloatText::Shortest(personalBest))}};
    } else if (score > best) {
        line.kind = ResultKind::HighScoreNew;
        line.text = {"game_HighScoreNew", {}};
    } else {
        // Reached when the score beats the profile's best but not the overall one: with bests of
        // 50 and 80, a 60 lands here, and so does an 80, since a tie is no new overall best.
        line.kind = ResultKind::PersonalHighScoreNew;
        line.text = {"game_PersonalHighScoreNew", {}};
    }
    return line;
}

TextRequest GameOverTitle() { return {"game_GameOver", {}}; }

}  // namespace Spatium
