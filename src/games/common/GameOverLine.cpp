/*
 * Picks one of five outcomes by a chain of tests whose order matters: a campaign run is settled by
 * the first two and never reaches the record comparison.
 */
#include "games/common/GameOverLine.h"

#include "adaptivity/FloatText.h"

namespace Spatium {

GameOverLine ChooseGameOverLine(bool isCampaignLevel, std::int32_t scoreIn, std::int32_t scoreToReach,
                                float personalBest, float best) {
    GameOverLine line;
    // Every int32 fits a double exactly; as a float, 16777217 would round to 16777216 and wrongly
    // tie with that best.
    const double score = scoreIn;
    if (isCampaignLevel && scoreIn < scoreToReach) {
        line = {GameOverKind::CampaignNotCompleted, {"game_CampaignNotCompleted", {}}, true};
    } else if (isCampaignLevel) {
        line = {GameOverKind::CampaignCompleted, {"game_CampaignCompleted", {}}, false};
    } else if (personalBest >= score) {
        line = {GameOverKind::HighScoreValue, {"game_HighScoreValue", {Tarvex::FloatText::Shortest(personalBest)}}, false};
    } else if (best < score) {
        line = {GameOverKind::HighScoreNew, {"game_HighScoreNew", {}}, false};
    } else {
        line = {GameOverKind::PersonalHighScoreNew, {"game_PersonalHighScoreNew", {}}, false};
    }
    return line;
}

}  // namespace Spatium
