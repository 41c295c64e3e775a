#pragma once
// Runs one pinata game: the blindfold goes on, then round after round a target on the game's axis
// that only the position sound tells, the player's choice checked against the tolerance and
// scored, the replay (bat swing, side view), and in adaptive play every round taken from and
// reported to the estimation session of the axis's ability. At the end the result goes into the
// run record (PinataRunData), to the profile, and the game-over screen shows.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "adaptivity/persistence/AdditionalDataRecord.h"
#include "core/rundata/PinataRunData.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "games/common/GameServices.h"

namespace Engine {
class Animator;
class Text;
}  // namespace Engine

namespace Spatium {

class BatController;
class IntDeltaText;
class OneDimensionalMovement;
class PinataCameraControl;
class PinataController;
class PinataStage;
class SmoothDeltaSlider;

// Any may be null: the game then does without (no sound, no session, ...). Without a menu the game
// counts as playing; without submitDown only the on-screen button selects.
struct PinataServices {
    std::shared_ptr<IGameAdaptivity> adaptivity;
    std::shared_ptr<IGameResults> results;
    std::shared_ptr<IGameMenu> menu;
    std::shared_ptr<IGameAudio> audio;
    GameTextLookup texts;                // empty: keys with their replacements appended
    std::function<bool()> submitDown;    // "Submit" went down this frame
    std::function<Engine::Subscription(std::function<void()>)> subscribeLanguageChanged;  // may be empty
};

class PinataGameManager : public Engine::Component {
public:
    enum class PinataGameState { Intro = 0, Spawn = 1, Select = 2, Reveal = 3, NextRound = 4, Waiting = 10 };

    // runToLoad: the record the menus chose; none (or another game's) plays a default one.
    PinataGameManager(PinataServices services, std::shared_ptr<BaseRunData> runToLoad);

    static PinataGameManager* Instance();

    // Takes the player's position as the round's choice; only once, in Select, while playing.
    void SubmitPosition();
    // Cuts the replay short (not the last round's).
    void SkipReplay();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Scene links, set by the scene builder.
    Engine::Handle<Engine::Animator> blindfoldingAnim;
    Engine::Handle<Engine::GameObject> postProcessing;
    Engine::Handle<SmoothDeltaSlider> roundSlider;
    Engine::Handle<Engine::GameObject> eventsystem;
    Engine::Handle<IntDeltaText> scoreText;
    Engine::Handle<Engine::Text> axisUIName;
    Engine::Handle<BatController> bat;
    Engine::Handle<PinataController> pinataController;
    Engine::Handle<OneDimensionalMovement> movement;
    bool advancedScore = false;
    std::int32_t maxRounds = 10;

    Engine::Event<std::int32_t> OnScoreChanged;
    Engine::Event<float> OnRoundChanged;

    PinataGameState GameState() const { return gameState_; }
    AxisType GetAxisType() const { return runData_->axisType; }
    float Tolerance() const { return tolerance_; }
    void Tolerance(float value) { tolerance_ = value; }
    Engine::GameObject* Pinata() const { return pinata_.Get(); }
    void Pinata(Engine::GameObject* value) { pinata_ = value; }
    std::int32_t Score() const { return score_; }
    float CurrentRound() const { return currentRound_; }
    std::int32_t Hits() const { return hits_; }
    bool Done() const { return done_; }
    bool TargetHit() const { return targetHit_; }
    bool LastRoundHit() const { return lastRoundHit_; }
    float TargetValue() const { return targetValue_; }
    float SelectedValue() const { return selectedValue_; }
    float HitDistanceValue() const { return hitDistanceValue_; }
    const std::shared_ptr<PinataStage>& CurrentStage() const { return currentStage_; }
    const std::shared_ptr<PinataRunData>& runData() const { return runData_; }
    bool IsAdaptive() const { return runData_->isAdaptivityEnabled && services_.adaptivity; }
    bool IsGamePlaying() const;
    glm::vec3 ReferenceScale() const;

    // Every position the sonification is given goes through here; it also keeps them, normalised
    // to 0..1 on the game's axis, as the player hears them (the bot listens to these).
    void SendPosition(Address address, const glm::vec3& position, const glm::vec3& reference);
    // The heard target minus the heard player on the game's axis (0..1 units), or none before both sound.
    std::optional<float> HeardDelta() const;
    bool SonificationMuted() const { return sonificationMuted_; }
    // A scene piece's sound (the hit effect's).
    void PlayEffectSound(const std::string& name) {
        if (services_.audio) services_.audio->PlaySound(name);
    }

    // The random source of non-adaptive targets (a fixed seed makes a run reproducible).
    void SetRandomSeed(std::uint32_t seed) { random_.InitState(seed); }

private:
    void SetScore(std::int32_t value);
    void SetCurrentRound(float value);
    void LoadStage();
    void SpawnPinataForReplay();
    Engine::Routine SwingAnimationPlaceholder();
    void EndRound();
    void GameOver();
    void Mute(bool muted);
    std::string Text(const TextRequest& request) const;
    void ShowAxisName();

    bool duplicate_ = false;
    PinataServices services_;
    std::shared_ptr<BaseRunData> runToLoad_;
    std::shared_ptr<PinataRunData> runData_;
    Tarvex::AbilityType activeAbilityType_ = Tarvex::AbilityType::PINATA_MODE1D_X;
    std::optional<Tarvex::Persistence::AdditionalDataRecord> posRecord_;
    std::shared_ptr<PinataStage> currentStage_;
    Engine::Handle<PinataCameraControl> cameraControl_;
    Engine::Handle<Engine::GameObject> player_;
    Engine::Handle<Engine::GameObject> reference_;
    Engine::Handle<Engine::GameObject> pinata_;
    Engine::Subscription scoreToText_;
    Engine::Subscription roundToSlider_;
    Engine::Subscription languageChanged_;
    Engine::Random random_;

    PinataGameState gameState_ = PinataGameState::Intro;
    float targetValue_ = 0.0f;
    float tolerance_ = 0.3f;
    std::int32_t score_ = 0;
    float currentRound_ = 0.0f;
    std::int32_t hits_ = 0;
    bool targetHit_ = false;
    bool lastRoundHit_ = false;
    glm::vec3 selectedPosition_{0.0f};
    glm::vec3 targetPosition_{0.0f};
    float selectedValue_ = 0.0f;
    float hitDistanceValue_ = 0.0f;
    bool skippingReveal_ = false;
    Engine::RoutineHandle swingAnimation_;
    bool done_ = false;
    bool sonificationMuted_ = true;
    std::optional<float> heardTarget_;
    std::optional<float> heardPlayer_;
};

}  // namespace Spatium
