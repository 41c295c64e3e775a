#pragma once
// Plain in-process versions of the dart game's outside services, for tests and for playing the
// game before the adaptivity service, the profile store and the in-game menu are wired in: a real
// estimation session kept in memory, results kept in memory, a menu that only records game over.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "adaptivity/EstimationSession.h"
#include "games/dart/DartServices.h"

namespace Spatium {

class InMemoryDartAdaptivity : public IDartAdaptivity {
public:
    static constexpr std::int32_t kSizeOfItemWindow = 5;

    // seed: fixed visiting order of the session's candidates (reproducible runs); none: clock.
    explicit InMemoryDartAdaptivity(std::optional<std::uint64_t> seed = std::nullopt) : seed_(seed) {}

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

private:
    Tarvex::EstimationSession& Session(Tarvex::AbilityType ability);

    std::optional<std::uint64_t> seed_;
    std::map<Tarvex::AbilityType, std::unique_ptr<Tarvex::EstimationSession>> open_;
    std::vector<std::unique_ptr<Tarvex::EstimationSession>> finished_;
    std::map<Tarvex::AbilityType, float> storedAbility_;
    std::int32_t denied_ = 0;
};

class MemoryDartResults : public IDartResults {
public:
    float GetHighScoreForCurrentProfile(const DartRun& run) override;
    float GetHighScore(const DartRun& run) override;
    void CheckAchievementsForGame(std::int32_t hits) override { achievementChecks.push_back(hits); }
    void SendResult(const DartRun& run) override;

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

class RecordingDartMenu : public IDartMenu {
public:
    bool IsGamePlaying() const override { return playing; }
    void DeclareGameOver(const std::string& topBarText, const std::string& statsText,
                         bool useRestartButtonOverride) override;

    bool playing = true;
    struct GameOver {
        std::string topBarText;
        std::string statsText;
        bool restartOverride = false;
    };
    std::optional<GameOver> gameOver;
};

}  // namespace Spatium
