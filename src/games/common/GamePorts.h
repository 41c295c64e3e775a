#pragma once
// What a game calls outside itself, behind small interfaces a game that keeps its run record
// (core/rundata) shares with the others: the adaptivity service, the profile's results, the
// in-game menu, sounds and sonification, and the texts. The scene builder hands in the real ones
// (GamePortParts.h); tests hand in recorders.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "adaptivity/AbilityType.h"
#include "adaptivity/AdaptivityItem.h"
#include "adaptivity/IAdaptivityStage.h"
#include "adaptivity/IStageGenerator.h"
#include "adaptivity/persistence/AdditionalDataRecord.h"
#include "audio/Address.h"
#include "core/persistence/Achievement.h"
#include "core/rundata/AxisType.h"

namespace Spatium {

class BaseRunData;

class IAdaptivityPort {
public:
    virtual ~IAdaptivityPort() = default;
    // The stored ability of the current profile, or none.
    virtual std::optional<float> CurrentAbility(Tarvex::AbilityType ability) = 0;
    virtual void InitializeSession(Tarvex::AbilityType ability, float initialAbility,
                                   Tarvex::IStageGenerator& generator) = 0;
    // The stage of the session's next item (which becomes its current item).
    virtual Tarvex::StagePtr NextStage(Tarvex::AbilityType ability) = 0;
    // Answers the current item.
    virtual void SetItemOutcome(Tarvex::AbilityType ability, Tarvex::AnswerState outcome) = 0;
    virtual void LogRecord(Tarvex::AbilityType ability, const Tarvex::Persistence::AdditionalDataRecord& record) = 0;
    virtual void FinishSession(Tarvex::AbilityType ability) = 0;
    // Every frame of an adaptive run (the developer graph's shortcut).
    virtual void ToggleGraphActivation() = 0;
};

// The profile store as a game that keeps its run record sees it.
class IResultsPort {
public:
    virtual ~IResultsPort() = default;
    // Earlier results like this record's; negative infinity when there are none.
    virtual float GetHighScoreForCurrentProfile(const BaseRunData& record) = 0;
    virtual float GetHighScore(const BaseRunData& record) = 0;
    virtual void CheckAchievementsForGame(AchievementType game, float score) = 0;
    virtual void SendResult(const BaseRunData& record) = 0;
};

class IMenuPort {
public:
    virtual ~IMenuPort() = default;
    // False while paused or after game over.
    virtual bool IsGamePlaying() const = 0;
    virtual void DeclareGameOver(const std::string& topBarText, const std::string& statsText,
                                 bool useRestartButtonOverride) = 0;
};

class IAudioPort {
public:
    virtual ~IAudioPort() = default;
    virtual void PlaySound(const std::string& name) = 0;
    virtual void UpdatePosition(Address address, const glm::vec3& position, const glm::vec3& reference,
                                AxisType axisType) = 0;
    virtual void SetGameModeMutedSonification(bool muted) = 0;
};

struct TextKey {
    std::string key;
    std::vector<std::string> replacements;
};
using TextPort = std::function<std::string(const TextKey&)>;

// Any of them may be null; the game then does without. Without a menu the game counts as
// playing until its game over; without texts the keys stand with their replacements.
struct GamePortSet {
    std::shared_ptr<IAdaptivityPort> adaptivity;
    std::shared_ptr<IResultsPort> results;
    std::shared_ptr<IMenuPort> menu;
    std::shared_ptr<IAudioPort> audio;
    TextPort texts;
    // Subscribes to language changes; the returned token ends the subscription when dropped.
    std::function<std::shared_ptr<void>(std::function<void()>)> onLanguageChanged;
};

// The key with its replacements, for a game without texts.
std::string KeyText(const TextKey& key);

}  // namespace Spatium
