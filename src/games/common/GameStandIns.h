#pragma once
// Plain in-process versions of a game's outside services, for tests and for playing a game
// before the adaptivity service, the profile store and the in-game menu are wired in: a real
// estimation session kept in memory, results kept in memory, a menu that only records game over.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "adaptivity/EstimationSession.h"
#include "games/common/GameServices.h"

namespace Spatium {

class InMemoryGameAdaptivity : public IGameAdaptivity {
public:
    static constexpr std::int32_t kSizeOfItemWindow = 5;

    // seed: fixed visiting order of the session's candidates (reproducible runs); none: clock.
    explicit InMemoryGameAdaptivity(std::optional<std::uint64_t> seed = std::nullopt) : seed_(seed) {}

    std::optional<float> CurrentAbility(Tarvex::AbilityType ability) override;
    void InitializeSession(Tarvex::AbilityType ability, float initialAbility, Tarvex::IStageGenerator& generator,
                           const std::vector<std::int32_t>& stageGenerationInfo) override;
    Tarvex::ItemPtr NextItem(Tarvex::AbilityType ability) override;
    Tarvex::ItemPtr DenyItem(Tarvex::AbilityType ability, const Tarvex::ItemPtr& item) override;
    void SetItemOutcome(Tarvex::AbilityType ability, Tarvex::AnswerState outcome) override;
    void LogRecord(Tarvex::AbilityType ability, const Tarvex::Persistence::AdditionalDataRecord& record) override;
    void FinishSession(Tarvex::AbilityType ability) override;
    void ToggleGraphActivation() override {}

    Tarvex::EstimationSession* OpenSession(Tarvex::AbilityType ability);
    const std::vector<std::unique_ptr<Tarvex::EstimationSession>>& FinishedSessions() const { return finished_; }
    std::int32_t DeniedCount() const { return denied_; }
    void StoreAbility(Tarvex::AbilityType ability, float value) { storedAbility_[ability] = value; }

private:
    Tarvex::EstimationSession& Session(Tarvex::AbilityType ability);

    std::optional<std::uint64_t> seed_;
    std::map<Tarvex::AbilityType, std::unique_ptr<Tarvex::EstimationSession>> open_;
    std::vector<std::unique_ptr<Tarvex::EstimationSession>> finished_;
    std::map<Tarvex::AbilityType, float> storedAbility_;
    std::int32_t denied_ = 0;
};

class RecordingGameMenu : public IGameMenu {
public:
    bool IsGamePlaying() const override { return playing; }
    void DeclareGameOver(const std::string& topBarText, const std::string& statsText,
                         bool useRestartButtonOverride) override;

    bool playing = true;
    int calls = 0;  // game over declared how often
    struct GameOver {
        std::string topBarText;
        std::string statsText;
        bool restartOverride = false;
    };
    std::optional<GameOver> gameOver;
};

// Results of one profile kept in memory: the best of earlier runs by ScoreOfRun.
class MemoryGameResults : public IGameResults {
public:
    float GetHighScoreForCurrentProfile(const BaseRunData& record) override;
    float GetHighScore(const BaseRunData& record) override;
    void CheckAchievementsForGame(AchievementType game, float score) override {
        achievementChecks.emplace_back(game, score);
    }
    void SendResult(const BaseRunData& record) override;

    std::vector<float> scores;
    std::vector<float> othersScores;  // of other profiles
    std::vector<std::pair<AchievementType, float>> achievementChecks;
};

class RecordingGameAudio : public IGameAudio {
public:
    void PlaySound(const std::string& name) override { sounds.push_back(name); }
    void UpdatePosition(Address address, const glm::vec3& position, const glm::vec3& referenceSize, AxisType) override {
        (address == Address::Target ? target : player) = position;
        reference = referenceSize;
    }
    void SetGameModeMutedSonification(bool value) override { muted = value; }

    std::vector<std::string> sounds;
    glm::vec3 target{0.0f};
    glm::vec3 player{0.0f};
    glm::vec3 reference{0.0f};
    bool muted = false;
};

}  // namespace Spatium
