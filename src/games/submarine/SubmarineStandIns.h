#pragma once
// The submarine game's results kept in memory, for tests and for a game started without the
// profile store (menu and audio stand-ins are the games' shared ones, GameStandIns.h).
#include <optional>
#include <string>
#include <vector>

#include "games/submarine/SubmarineServices.h"

namespace Spatium {

class MemorySubmarineResults : public ISubmarineResults {
public:
    float GetHighScoreForCurrentProfile(const SubmarineGameRunData& run) override;
    float GetHighScore(const SubmarineGameRunData& run) override;
    void CheckAchievementsForGame(float score) override { achievementChecks.push_back(score); }
    void SendResult(const SubmarineGameRunData& run) override;

    struct Result {
        std::string profile;
        std::string levelName;
        float timeNeeded = 0.0f;
        std::int32_t livesLost = 0;
        float cameraChargeLeft = 0.0f;
        bool canceled = false;
    };
    std::string currentProfile = "player";
    std::vector<Result> results;
    std::vector<float> achievementChecks;
};

}  // namespace Spatium
