/*
 * Dart results go into a growing in-memory list, and high scores are found by scanning that list
 * for runs with the same level name.
 */
#include "games/dart/DartStandIns.h"

#include <algorithm>
#include <limits>

#include "core/rundata/GM2RunData.h"

namespace Spatium {

float MemoryDartResults::GetHighScoreForCurrentProfile(const GM2RunData& run) {
    // Stays at minus infinity when nothing matches, so even a first score of 0 hits ranks above
    // it.
    float best = -std::numeric_limits<float>::infinity();
    for (const auto& r : results) {
        if (r.profile == currentProfile && r.levelName == run.levelName) best = std::max(best, static_cast<float>(r.hits));
    }
    return best;
}

float MemoryDartResults::GetHighScore(const GM2RunData& run) {
    float best = -std::numeric_limits<float>::infinity();
    for (const auto& r : results) {
        if (r.levelName == run.levelName) best = std::max(best, static_cast<float>(r.hits));
    }
    return best;
}

void MemoryDartResults::SendResult(const GM2RunData& run) {
    results.push_back({currentProfile, run.levelName, run.hits, run.rounds, run.livesLost});
}

}  // namespace Spatium
