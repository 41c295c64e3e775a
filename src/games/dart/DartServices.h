#pragma once
// What the dart game calls outside itself, behind small interfaces: the adaptivity service, the
// profile's results, the in-game menu, audio and sonification, input, the HUD and the texts. The
// scene builder hands in the real ones; tests and the headless game use the stand-ins of
// DartStandIns.h.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "adaptivity/AbilityType.h"
#include "adaptivity/AdaptivityItem.h"
#include "adaptivity/IStageGenerator.h"
#include "adaptivity/persistence/AdditionalDataRecord.h"
#include "games/dart/DartResultText.h"

namespace Spatium {

// The run record of a dart run as the game reads and writes it: the level's configuration going
// in, the result coming out.
struct DartRun {
    std::string levelName = "Level";
    bool xyz = false;  // axis set XYZ: the 3D variant
    std::int32_t hits = 0;
    std::int32_t rounds = 0;
    std::int32_t livesLost = 0;
    float maxTime = 20.0f;
    std::int32_t minPieces = 2;
    std::int32_t maxLives = 5;
    std::int32_t minRings = 1;
    std::vector<std::int32_t> increaseRings{20, 50};
    std::vector<std::int32_t> increasePieces{5, 10, 20, 30, 40};
    std::vector<std::int32_t> increaseCubes{15};
    std::vector<std::int32_t> reduceTime{10, 20, 30, 40, 50, 60, 70, 80, 90, 100};
    float timeReduction = 1.0f;
    bool isCampaignLevel = false;
    bool isCanceledGame = false;
    std::int32_t scoreToReach = 0;
    bool isAdaptivityEnabled = false;
    // Runs when a campaign level was completed (the map unlocks what follows).
    std::function<void()> onLevelCompleted;
    // When the result was set (UTC); not stored with the result.
    std::chrono::system_clock::time_point timeOfRun{};

    void SetValues(std::int32_t hitsIn, std::int32_t roundsIn, std::int32_t livesLostIn) {
        hits = hitsIn;
        rounds = roundsIn;
        livesLost = livesLostIn;
        timeOfRun = std::chrono::system_clock::now();
    }
};

class IDartAdaptivity {
public:
    virtual ~IDartAdaptivity() = default;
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

class IDartResults {
public:
    virtual ~IDartResults() = default;
    // Earlier results of this level; negative infinity when there are none.
    virtual float GetHighScoreForCurrentProfile(const DartRun& run) = 0;
    virtual float GetHighScore(const DartRun& run) = 0;
    virtual void CheckAchievementsForGame(std::int32_t hits) = 0;
    virtual void SendResult(const DartRun& run) = 0;
};

class IDartMenu {
public:
    virtual ~IDartMenu() = default;
    // False while paused or after game over.
    virtual bool IsGamePlaying() const = 0;
    virtual void DeclareGameOver(const std::string& topBarText, const std::string& statsText,
                                 bool useRestartButtonOverride) = 0;
};

enum class SoundAddress { Player, Target };

class IDartAudio {
public:
    virtual ~IDartAudio() = default;
    virtual void PlaySound(const std::string& name) = 0;
    // Sonification of a position inside the reference box (sent for the axis set XYZ).
    virtual void UpdatePosition(SoundAddress address, const glm::vec3& position, const glm::vec3& referenceSize) = 0;
    virtual void SetGameModeMutedSonification(bool muted) = 0;
};

class IDartInput {
public:
    virtual ~IDartInput() = default;
    // "Submit" went down this frame.
    virtual bool SubmitDown() = 0;
    // The primary mouse button (or a tap) went down this frame, on the game (not on a widget).
    virtual bool PrimaryPointerDown() = 0;
    // Screen pixels, y up.
    virtual glm::vec3 PointerScreenPosition() = 0;
    virtual glm::vec2 ScreenSize() = 0;
    // The pointer turned into a world point on the board plane.
    virtual glm::vec3 PointerWorldPoint() = 0;
    // The 3D cursor's movement axes "Horizontal", "Vertical", "Depth" (raw values).
    virtual glm::vec3 MovementAxes() = 0;
    // The mouse moved or a finger touched this frame: the player aims with the pointer again.
    virtual bool PointerMoved() { return false; }
};

class IDartHud {
public:
    virtual ~IDartHud() = default;
    virtual void SetRoundText(const std::string& text) = 0;
    virtual void SetTimer(float fill, const std::string& text) = 0;
    virtual void ShowTimer(bool shown) = 0;
    virtual void ShowReplayText(bool shown) = 0;
    virtual void SetLives(std::int32_t lives, std::int32_t maxLives) = 0;
    // A short message over the board ("Time's up"); empty hides it.
    virtual void ShowNotice(const std::string& text) { (void)text; }
};

using DartTextLookup = std::function<std::string(const TextRequest&)>;

// Any of them may be null; the game then does without (no sound, no HUD, ...). Without a menu the
// game counts as playing; without input nothing is ever selected.
struct DartServices {
    std::shared_ptr<IDartAdaptivity> adaptivity;
    std::shared_ptr<IDartResults> results;
    std::shared_ptr<IDartMenu> menu;
    std::shared_ptr<IDartAudio> audio;
    std::shared_ptr<IDartInput> input;
    std::shared_ptr<IDartHud> hud;
    DartTextLookup texts;  // empty: the keys with their replacements appended
};

}  // namespace Spatium
