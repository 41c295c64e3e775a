#pragma once
// The real ports of GamePorts.h as a game scene wires them: the adaptivity manager, the profile
// store, the in-game menu, the audio manager and the language file.
#include <memory>
#include <string>

#include "engine/core/Handle.h"
#include "games/common/GamePorts.h"

namespace Spatium {

class IngameMenuManager;

class ServiceAdaptivityPort : public IAdaptivityPort {
public:
    std::optional<float> CurrentAbility(Tarvex::AbilityType ability) override;
    void InitializeSession(Tarvex::AbilityType ability, float initialAbility,
                           Tarvex::IStageGenerator& generator) override;
    Tarvex::StagePtr NextStage(Tarvex::AbilityType ability) override;
    void SetItemOutcome(Tarvex::AbilityType ability, Tarvex::AnswerState outcome) override;
    void LogRecord(Tarvex::AbilityType ability, const Tarvex::Persistence::AdditionalDataRecord& record) override;
    void FinishSession(Tarvex::AbilityType ability) override;
    void ToggleGraphActivation() override;
};

class PersistenceResultsPort : public IResultsPort {
public:
    float GetHighScoreForCurrentProfile(const BaseRunData& record) override;
    float GetHighScore(const BaseRunData& record) override;
    void CheckAchievementsForGame(AchievementType game, float score) override;
    void SendResult(const BaseRunData& record) override;
};

// The in-game menu's pause and game-over state. quitAtGameOver: an autoplayed game ends the app.
class IngameMenuPort : public IMenuPort {
public:
    IngameMenuPort(IngameMenuManager* menu, bool quitAtGameOver, std::string gameName);
    bool IsGamePlaying() const override;
    void DeclareGameOver(const std::string& topBarText, const std::string& statsText, bool restartOverride) override;

private:
    Engine::Handle<IngameMenuManager> menu_;
    bool quit_;
    std::string gameName_;
    bool playing_ = true;
};

class EngineAudioPort : public IAudioPort {
public:
    void PlaySound(const std::string& name) override;
    void UpdatePosition(Address address, const glm::vec3& position, const glm::vec3& reference,
                        AxisType axisType) override;
    void SetGameModeMutedSonification(bool muted) override;
};

// LanguageHelper's text; a missing one gives its key and replacements instead of stopping the game.
std::string LookUpText(const TextKey& key);
// A scene started directly (before the start-up read the texts) reads them itself.
void EnsureTextsLoaded();
// All of the above, with the profile store's language event.
GamePortSet RealGamePorts(bool quitAtGameOver, const std::string& gameName);

}  // namespace Spatium
