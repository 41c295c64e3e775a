/*
 * Keeps the submarine results in a list in memory and works out high scores by scanning it. Each
 * run is filed under the profile that is current when it is sent, so a later change of
 * currentProfile only affects which runs the profile query sees.
 */
#include "games/submarine/SubmarineStandIns.h"

#include <algorithm>
#include <limits>

#include "core/rundata/SubmarineGameRunData.h"

namespace Spatium {

// Less time is better; only finished runs count.
float MemorySubmarineResults::GetHighScoreForCurrentProfile(const SubmarineGameRunData& run) {
    // Stays infinity when no run matches, which callers get as the score.
    float best = std::numeric_limits<float>::infinity();
    for (const auto& r : results) {
        if (!r.canceled && r.profile == currentProfile && r.levelName == run.levelName) best = std::min(best, r.timeNeeded);
    }
    return best;
}

float MemorySubmarineResults::GetHighScore(const SubmarineGameRunData& run) {
    float best = std::numeric_limits<float>::infinity();
    for (const auto& r : results) {
        if (!r.canceled && r.levelName == run.levelName) best = std::min(best, r.timeNeeded);
    }
    return best;
}

void MemorySubmarineResults::SendResult(const SubmarineGameRunData& run) {
    results.push_back({currentProfile, run.levelName, run.timeNeeded, run.livesLost, run.cameraChargeLeft,
                       run.isCanceledGame});
}

}  // namespace Spatium
