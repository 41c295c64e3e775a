#pragma once
// The dart game's run record and results on the profile store: the stored run record (GM2RunData)
// read into the game's DartRun, and the result written back and handed to the store.
#include <memory>

#include "games/dart/DartServices.h"

namespace Spatium {

class GM2RunData;

// The game's view of a stored run record; onLevelCompleted calls the record's own callback.
std::shared_ptr<DartRun> DartRunFromRecord(const std::shared_ptr<GM2RunData>& record);

class PersistenceDartResults : public IDartResults {
public:
    explicit PersistenceDartResults(std::shared_ptr<GM2RunData> record) : record_(std::move(record)) {}

    float GetHighScoreForCurrentProfile(const DartRun& run) override;
    float GetHighScore(const DartRun& run) override;
    void CheckAchievementsForGame(std::int32_t hits) override;
    // Copies the result into the record, then stores it.
    void SendResult(const DartRun& run) override;

    const std::shared_ptr<GM2RunData>& Record() const { return record_; }

private:
    std::shared_ptr<GM2RunData> record_;
};

}  // namespace Spatium
