#pragma once
// The dart game's results on the profile store.
#include "games/dart/DartServices.h"

namespace Spatium {

class PersistenceDartResults : public IDartResults {
public:
    float GetHighScoreForCurrentProfile(const GM2RunData& run) override;
    float GetHighScore(const GM2RunData& run) override;
    void CheckAchievementsForGame(std::int32_t hits) override;
    void SendResult(const GM2RunData& run) override;
};

}  // namespace Spatium
