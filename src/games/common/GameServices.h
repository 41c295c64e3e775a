#pragma once
// What a game calls outside itself, behind small interfaces shared by every game: the adaptivity
// service, the profile's results, the in-game menu, sounds and sonification, and the texts. A
// game's scene builder hands in the real ones (GameServiceParts.h); tests use the stand-ins of
// GameStandIns.h.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "adaptivity/AbilityType.h"
#include "adaptivity/AdaptivityItem.h"
#include "adaptivity/IStageGenerator.h"
#include "adaptivity/persistence/AdditionalDataRecord.h"
#include "audio/Address.h"
#include "audio/AxisType.h"
#include "core/persistence/Achievement.h"
#include "games/common/GameResultText.h"

namespace Spatium {

class BaseRunData;

class IGameAdaptivity {
public:
    virtual ~IGameAdaptivity() = default;
    // The stored ability of the current profile, or none.
    virtual std::optional<float> CurrentAbility(Tarvex::AbilityType ability) = 0;
    virtual void InitializeSession(Tarvex::AbilityType ability, float initialAbility,
                                   Tarvex::IStageGenerator& generator,
                                   const std::vector<std::int32_t>& stageGenerationInfo) = 0;
    virtual Tarvex::ItemPtr NextItem(Tarvex::AbilityType ability) = 0;
    virtual Tarvex::ItemPtr DenyItem(Tarvex::AbilityType ability, const Tarvex::ItemPtr& item) = 0;
    virtual void SetItemOutcome(Tarvex::AbilityType ability, Tarvex::AnswerState outcome) = 0;
    virtual void LogRecord(Tarvex::AbilityType ability, const Tarvex::Persistence::AdditionalDataRecord& record) = 0;
    virtual void FinishSession(Tarvex::AbilityType ability) = 0;
    // Every frame of an adaptive run (the developer graph's shortcut).
    virtual void ToggleGraphActivation() = 0;
};

class IGameMenu {
public:
    virtual ~IGameMenu() = default;
    // False while paused or after game over.
    virtual bool IsGamePlaying() const = 0;
    virtual void DeclareGameOver(const std::string& topBarText, const std::string& statsText,
                                 bool useRestartButtonOverride) = 0;
};

// The profile store as a game that keeps its run record (core/rundata) sees it.
class IGameResults {
public:
    virtual ~IGameResults() = default;
    // Earlier results like this record's; negative infinity when there are none.
    virtual float GetHighScoreForCurrentProfile(const BaseRunData& record) = 0;
    virtual float GetHighScore(const BaseRunData& record) = 0;
    virtual void CheckAchievementsForGame(AchievementType game, float score) = 0;
    virtual void SendResult(const BaseRunData& record) = 0;
};

class IGameAudio {
public:
    virtual ~IGameAudio() = default;
    virtual void PlaySound(const std::string& name) = 0;
    virtual void UpdatePosition(Address address, const glm::vec3& position, const glm::vec3& reference,
                                AxisType axisType) = 0;
    virtual void SetGameModeMutedSonification(bool muted) = 0;
};

using GameTextLookup = std::function<std::string(const TextRequest&)>;

}  // namespace Spatium
