#pragma once
// Runs one shell game: round after round a grid of shells is laid out with the nut under one,
// shuffled, and the player picks a shell; a hit scores, a miss costs a point and a life. Adaptive
// runs take every round's grid and shuffle from the estimation session of the axis set's shell
// ability and report each pick back; other runs draw small grids. At the end the result is
// stored and the game-over screen shown.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "adaptivity/AbilityType.h"
#include "adaptivity/persistence/AdditionalDataRecord.h"
#include "core/rundata/ShellGameRunData.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Random.h"
#include "engine/ui/Text.h"
#include "games/common/GameServices.h"
#include "games/shell/ShellBehaviour.h"
#include "games/shell/ShellGameStage.h"
#include "ui/display/LivesDisplay.h"

namespace Spatium {

class IShellInput;
class ShellShuffler;
class ShellSpawner;

// What the shell game calls outside itself (GameServices.h). Any of them may be null; the game then
// does without. Without a menu the game counts as playing until its game over; without texts the
// keys stand with their replacements.
struct ShellServices {
    std::shared_ptr<IGameAdaptivity> adaptivity;
    std::shared_ptr<IGameResults> results;
    std::shared_ptr<IGameMenu> menu;
    std::shared_ptr<IGameAudio> audio;
    GameTextLookup texts;
    std::function<Engine::Subscription(std::function<void()>)> subscribeLanguageChanged;  // may be empty
};

class ShellGameManager : public Engine::Component {
public:
    enum class ShellGameState { Intro = 0, Spawn = 1, Shuffle = 2, Select = 3, Reveal = 4, NextRound = 5, GameOver = 6 };

    // record: the run the menus chose; another kind of record, or none, plays a default one.
    ShellGameManager(ShellServices services, std::shared_ptr<IShellInput> input, std::shared_ptr<BaseRunData> record);

    static ShellGameManager* Instance();
    // The shell ability of an axis set.
    static Tarvex::AbilityType AbilityOf(AxisType axisType);

    // Settings.
    float delayNextRound = 1.5f;
    float delayRevealAll = 1.5f;
    float delayRoundStart = 0.9f;
    Engine::Handle<LivesDisplay> livesDisplay;
    Engine::Handle<Engine::Text> axisUIName;
    bool skipShufflingEnabled = false;

    // The player points at a shell (a release over it).
    void ShellSelect(ShellBehaviour* shell);
    // The on-screen select button.
    void ConfirmAndroidShellSelection();
    void ShellReveal(ShellBehaviour* shell);

    ShellGameState GameState() const { return gameState_; }
    AxisType GetAxisType() const { return runData_->axisType; }
    const ShellGameRunData& RunData() const { return *runData_; }
    std::int32_t Score() const { return score_; }
    void SetScore(std::int32_t value);
    Engine::Event<std::int32_t> OnScoreChanged;

    // Read access for the scene's other parts, the HUD and the bot.
    bool IsGamePlaying() const;
    bool IsAdaptive() const;
    void PlaySound(const std::string& name);
    const ShellServices& Services() const { return services_; }
    ShellBehaviour* SelectedShell() const { return selectedShell_.Get(); }
    const std::shared_ptr<ShellGameStage>& CurrentStage() const { return currentStage_; }
    std::int32_t Lives() const { return lives_; }
    std::int32_t Rounds() const { return rounds_; }
    std::int32_t Hits() const { return hits_; }
    std::int32_t Misses() const { return misses_; }
    const std::string& AxesLabel() const { return axesLabel_; }
    // The source of the grids without the session.
    Engine::Random& random() { return random_; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void SetUpRound();
    void UpdateAxesUI();
    void ResetTimers();
    void ConfirmSelection();
    bool PointerOnSelected() const;
    void ReportOutcome(bool hit);
    Engine::Routine GameOverAfterDelay();
    void GameOver();
    std::string Text(const TextRequest& request) const;
    void SetLives(std::int32_t lives);

    bool duplicate_ = false;
    ShellServices services_;
    std::shared_ptr<IShellInput> input_;
    std::shared_ptr<ShellGameRunData> runData_;
    Tarvex::AbilityType activeAbilityType_ = Tarvex::AbilityType::SHELL_MODE2D_X;
    std::shared_ptr<ShellGameStage> currentStage_;
    std::optional<Tarvex::Persistence::AdditionalDataRecord> posRecord_;
    Engine::Handle<ShellBehaviour> selectedShell_;
    Engine::Subscription languageSubscription_;
    Engine::Random random_;

    ShellGameState gameState_ = ShellGameState::Intro;
    std::int32_t score_ = 0;
    std::int32_t lives_ = 5;
    std::int32_t rounds_ = 0;
    std::int32_t hits_ = 0;
    std::int32_t misses_ = 0;
    bool hasConfirmedValidShell_ = false;
    float timerNextRound_ = 0.0f;
    float timerRevealAll_ = 0.0f;
    float timerRoundStart_ = 0.0f;
    std::string axesLabel_;
};

}  // namespace Spatium
