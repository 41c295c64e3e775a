#pragma once
// Plain in-process versions of the submarine game's results and menu, for tests and for a game
// started without the profile store: results kept in memory, a menu that records game over.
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

class RecordingSubmarineMenu : public ISubmarineMenu {
public:
    bool IsGamePlaying() const override { return playing; }
    void DeclareGameOver(const std::string& topBarText, const std::string& statsText, bool restartOverride) override {
        playing = false;
        gameOver = GameOver{topBarText, statsText, restartOverride};
    }

    bool playing = true;
    struct GameOver {
        std::string topBarText;
        std::string statsText;
        bool restartOverride = false;
    };
    std::optional<GameOver> gameOver;
};

class RecordingSubmarineAudio : public ISubmarineAudio {
public:
    void PlaySound(const std::string& name) override { sounds.push_back(name); }
    void UpdatePosition(SubmarineSound address, const glm::vec3& position, const glm::vec3& referenceSize,
                        AxisType) override {
        (address == SubmarineSound::Player ? player : target) = position;
        reference = referenceSize;
    }
    void SetGameModeMutedSonification(bool m) override { muted = m; }

    std::vector<std::string> sounds;
    glm::vec3 player{0.0f};
    glm::vec3 target{0.0f};
    glm::vec3 reference{0.0f};
    bool muted = true;
};

}  // namespace Spatium
