#pragma once
// Plain in-process versions of the dart game's outside services, for tests and for playing the
// game before the adaptivity service, the profile store and the in-game menu are wired in: a real
// estimation session kept in memory, results kept in memory, a menu that only records game over.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "games/common/GameStandIns.h"
#include "games/dart/DartServices.h"

namespace Spatium {

using InMemoryDartAdaptivity = InMemoryGameAdaptivity;
using RecordingDartMenu = RecordingGameMenu;

class MemoryDartResults : public IDartResults {
public:
    float GetHighScoreForCurrentProfile(const GM2RunData& run) override;
    float GetHighScore(const GM2RunData& run) override;
    void CheckAchievementsForGame(std::int32_t hits) override { achievementChecks.push_back(hits); }
    void SendResult(const GM2RunData& run) override;

    struct Result {
        std::string profile;
        std::string levelName;
        std::int32_t hits = 0;
        std::int32_t rounds = 0;
        std::int32_t livesLost = 0;
    };
    std::string currentProfile = "player";
    std::vector<Result> results;
    std::vector<std::int32_t> achievementChecks;
};

}  // namespace Spatium
