#include "games/dart/PersistenceDartResults.h"

#include <limits>

#include "core/persistence/PersistenceManager.h"
#include "core/rundata/GM2RunData.h"

namespace Spatium {

std::shared_ptr<DartRun> DartRunFromRecord(const std::shared_ptr<GM2RunData>& record) {
    auto run = std::make_shared<DartRun>();
    if (!record) return run;
    run->levelName = record->levelName;
    run->xyz = record->axisType == AxisType::XYZ;
    run->maxTime = record->MaxTime();
    run->minPieces = record->MinPieces();
    run->maxLives = record->MaxLives();
    run->minRings = record->MinRings();
    run->increaseRings = record->IncreaseRings();
    run->increasePieces = record->IncreasePieces();
    run->increaseCubes = record->IncreaseCubes();
    run->reduceTime = record->ReduceTime();
    run->timeReduction = record->TimeReduction();
    run->isCampaignLevel = record->isCampaignLevel;
    run->isCanceledGame = record->isCanceledGame;
    run->scoreToReach = record->scoreToReach;
    run->isAdaptivityEnabled = record->isAdaptivityEnabled;
    std::weak_ptr<GM2RunData> weak = record;
    run->onLevelCompleted = [weak] {
        if (auto r = weak.lock(); r && r->OnCampaignLevelCompleted()) r->OnCampaignLevelCompleted()();
    };
    return run;
}

float PersistenceDartResults::GetHighScoreForCurrentProfile(const DartRun&) {
    const auto* store = PersistenceManager::Instance();
    return store && record_ ? store->GetHighScoreForCurrentProfile(*record_) : -std::numeric_limits<float>::infinity();
}

float PersistenceDartResults::GetHighScore(const DartRun&) {
    const auto* store = PersistenceManager::Instance();
    return store && record_ ? store->GetHighScore(*record_) : -std::numeric_limits<float>::infinity();
}

void PersistenceDartResults::CheckAchievementsForGame(std::int32_t hits) {
    if (auto* store = PersistenceManager::Instance()) {
        store->CheckAchievementsForGame(AchievementType::Dart, static_cast<float>(hits));
    }
}

void PersistenceDartResults::SendResult(const DartRun& run) {
    if (!record_) return;
    record_->isCanceledGame = run.isCanceledGame;
    record_->SetValues(run.hits, run.rounds, run.livesLost);
    if (auto* store = PersistenceManager::Instance()) store->SendResult(record_.get());
}

}  // namespace Spatium
