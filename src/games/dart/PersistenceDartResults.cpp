/*
 * Passes the dart game's score queries and results to the PersistenceManager singleton, looked up
 * anew on each call. When there is none, results and achievement checks are dropped silently.
 */
#include "games/dart/PersistenceDartResults.h"

#include <limits>

#include "core/persistence/PersistenceManager.h"
#include "core/rundata/GM2RunData.h"

namespace Spatium {

float PersistenceDartResults::GetHighScoreForCurrentProfile(const GM2RunData& run) {
    const auto* store = PersistenceManager::Instance();
    // Negative infinity lies below every finite score, so without a store any finite result
    // compares as higher.
    return store ? store->GetHighScoreForCurrentProfile(run) : -std::numeric_limits<float>::infinity();
}

float PersistenceDartResults::GetHighScore(const GM2RunData& run) {
    const auto* store = PersistenceManager::Instance();
    return store ? store->GetHighScore(run) : -std::numeric_limits<float>::infinity();
}

void PersistenceDartResults::CheckAchievementsForGame(std::int32_t hits) {
    if (auto* store = PersistenceManager::Instance()) {
        store->CheckAchievementsForGame(AchievementType::Dart, static_cast<float>(hits));
    }
}

void PersistenceDartResults::SendResult(const GM2RunData& run) {
    if (auto* store = PersistenceManager::Instance()) store->SendResult(&run);
}

}  // namespace Spatium
