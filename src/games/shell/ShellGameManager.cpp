/*
 * Update drives the game as a state machine: Intro, Spawn, Shuffle, Select and Reveal, then either
 * NextRound, which leads back to Spawn, or GameOver. SetUpRound hands the grid size and shuffle
 * settings to the spawner and shuffler before the shells are laid out, first from Start and later
 * at the end of each Reveal that leads to another round. Picks arrive from outside through
 * ShellSelect and are remembered in selectedShell_, but they count only once Update sees a
 * confirmation in Select and calls ConfirmSelection. Scoring, lives and the report to the
 * adaptivity session all happen there.
 */
#include "games/shell/ShellGameManager.h"

#include <algorithm>
#include <limits>

#include "common/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "games/common/GameResultText.h"
#include "games/shell/NutBehaviour.h"
#include "games/shell/ShellBehaviour.h"
#include "games/shell/ShellGameStage.h"
#include "games/shell/ShellInput.h"
#include "games/shell/ShellMouseBehaviour.h"
#include "games/shell/ShellRules.h"
#include "games/shell/ShellShuffler.h"
#include "games/shell/ShellSpawner.h"
#include "games/shell/ShellStageGenerator.h"
#include "games/shell/ShellTable.h"
#include "ui/display/LivesDisplay.h"

namespace Spatium {

using Tarvex::AbilityType;
using State = ShellGameManager::ShellGameState;

namespace {
// The handle is a local static, so it is built on first use and does not depend on the order in
// which globals are initialised.
Engine::Handle<ShellGameManager>& InstanceSlot() {
    static Engine::Handle<ShellGameManager> instance;
    return instance;
}
}  // namespace

ShellGameManager::ShellGameManager(ShellServices services, std::shared_ptr<IShellInput> input,
                                   std::shared_ptr<BaseRunData> record)
    : services_(std::move(services)), input_(std::move(input)) {
    runData_ = std::dynamic_pointer_cast<ShellGameRunData>(record);
    // From here on runData_ is never null, and the other methods dereference it without a check.
    if (!runData_) runData_ = std::make_shared<ShellGameRunData>();
}

ShellGameManager* ShellGameManager::Instance() { return InstanceSlot().Get(); }

// The return after the switch is the fallback for a value that none of the cases names.
AbilityType ShellGameManager::AbilityOf(AxisType axisType) {
    switch (axisType) {
        case AxisType::X: return AbilityType::SHELL_MODE2D_X;
        case AxisType::Y: return AbilityType::SHELL_MODE2D_Y;
        case AxisType::Z: return AbilityType::SHELL_MODE2D_Z;
        case AxisType::XY: return AbilityType::SHELL_MODE2D_XY;
        case AxisType::XZ: return AbilityType::SHELL_MODE2D_XZ;
        case AxisType::ZY: return AbilityType::SHELL_MODE2D_ZY;
        case AxisType::XYZ: return AbilityType::SHELL_MODE2D_XYZ;
    }
    return AbilityType::SHELL_MODE2D_X;
}

// The first manager to wake takes the slot. A later one marks itself as a duplicate as well as
// asking for its destruction, because Start, Update and OnDestroy may still be called on it and
// must then do nothing.
void ShellGameManager::Awake() {
    if (Instance() && Instance() != this) {
        duplicate_ = true;
        DestroySelf();
        return;
    }
    InstanceSlot() = this;
}

void ShellGameManager::OnDestroy() {
    // A duplicate must not mute the sound of the game that is still running.
    if (duplicate_) return;
    if (services_.audio) services_.audio->SetGameModeMutedSonification(true);
    languageSubscription_.Reset();
    if (Instance() == this) InstanceSlot().Reset();
}

bool ShellGameManager::IsGamePlaying() const {
    return services_.menu ? services_.menu->IsGamePlaying() : gameState_ != State::GameOver;
}

// The code that dereferences services_.adaptivity relies on this test for the null check, so keep
// both conditions.
bool ShellGameManager::IsAdaptive() const { return runData_->isAdaptivityEnabled && services_.adaptivity != nullptr; }

void ShellGameManager::PlaySound(const std::string& name) {
    if (services_.audio) services_.audio->PlaySound(name);
}

std::string ShellGameManager::Text(const TextRequest& request) const {
    return services_.texts ? services_.texts(request) : KeyText(request);
}

// The event is raised on every call, even when the value is the same as before.
void ShellGameManager::SetScore(std::int32_t value) {
    score_ = value;
    OnScoreChanged.Raise(score_);
}

// lives_ keeps the value as given, and only the display is clamped. With 5 default lives, a value
// of -1 shows as 0 while lives_ stays -1, which still ends the game because Update tests for more
// than zero.
void ShellGameManager::SetLives(std::int32_t lives) {
    lives_ = lives;
    if (livesDisplay) livesDisplay->SetCurrentLives(std::clamp(lives, 0, livesDisplay->DefaultLives()));
}

// Refills all three countdowns from the public delays, so a delay changed during play takes effect
// at the next reset.
void ShellGameManager::ResetTimers() {
    timerRoundStart_ = delayRoundStart;
    timerNextRound_ = delayNextRound;
    timerRevealAll_ = delayRevealAll;
}

void ShellGameManager::Start() {
    if (duplicate_) return;
    runData_->isCanceledGame = false;
    lives_ = runData_->maxLives;
    if (livesDisplay) livesDisplay->SetDefaultLives(runData_->maxLives);
    ResetTimers();
    if (services_.audio) services_.audio->SetGameModeMutedSonification(true);
    // Kept as a token so a destroyed game is never called back.
    if (services_.subscribeLanguageChanged) languageSubscription_ = services_.subscribeLanguageChanged([this] { UpdateAxesUI(); });
    // The spawner gets the axis set before SetUpRound passes it the first grid size.
    if (ShellSpawner* spawner = ShellSpawner::Instance()) spawner->axisType = runData_->axisType;
    if (IsAdaptive()) {
        activeAbilityType_ = AbilityOf(runData_->axisType);
        // A player without a stored ability starts the session at 0. The session has to be
        // initialised before SetUpRound, which at once asks it for the next item.
        const float initial = services_.adaptivity->CurrentAbility(activeAbilityType_).value_or(0.0f);
        ShellStageGenerator generator(runData_->axisType);
        services_.adaptivity->InitializeSession(activeAbilityType_, initial, generator, {});
    }
    SetUpRound();
    ShellSpawner* spawner = ShellSpawner::Instance();
    if (spawner) spawner->UpdateTableAndCameraStart();
    if (services_.audio) {
        const float scale = spawner ? spawner->SpawnScale() : 1.0f;
        services_.audio->UpdatePosition(Address::Player, glm::vec3(0.0f), glm::vec3(scale), AxisType::XYZ);
    }
}

// Prepares a round without spawning anything. It also runs at the end of a reveal, while the old
// shells are still on the table, so it must not touch them. Without a spawner or shuffler the
// settings are simply not passed on.
void ShellGameManager::SetUpRound() {
    ShellSpawner* spawner = ShellSpawner::Instance();
    ShellShuffler* shuffler = ShellShuffler::Instance();
    glm::ivec3 counts(1);
    std::int32_t swapAmount = 0;
    float startTime = 0.0f;
    float delay = 0.0f;
    if (IsAdaptive()) {
        const Tarvex::ItemPtr item = services_.adaptivity->NextItem(activeAbilityType_);
        currentStage_ = item ? std::dynamic_pointer_cast<ShellGameStage>(item->Stage()) : nullptr;
        // An adaptive round cannot go on without a stage, so both a missing item and a stage of
        // another type end in this exception.
        if (!currentStage_) throw InvalidOperationError("the next shell item has no shell stage");
        counts = {currentStage_->X(), currentStage_->Y(), currentStage_->Z()};
        swapAmount = currentStage_->SwapAmount();
        startTime = currentStage_->ShuffleStartTime();
        delay = currentStage_->SwapDelay();
    } else {
        // Without a session there is no stage, and ConfirmSelection then passes null to HitPoints.
        currentStage_.reset();
        const FixedRound round = FixedRoundSettings(runData_->axisType, random_);
        counts = round.counts;
        swapAmount = round.swapAmount;
        startTime = round.shuffleStartTime;
        delay = round.swapDelay;
    }
    if (spawner) spawner->SetNumShells(counts);
    if (shuffler) {
        shuffler->SetSwapAmount(swapAmount);
        shuffler->SetShuffleStartTime(startTime);
        shuffler->SetSwapDelay(delay);
    }
    // Counts rounds prepared, not rounds finished: it is already 1 after Start.
    ++rounds_;
    UpdateAxesUI();
}

// Runs for each new round and again on a language change, so the label is looked up afresh each
// time. An empty key gives an empty label and skips the lookup.
void ShellGameManager::UpdateAxesUI() {
    ShellSpawner* spawner = ShellSpawner::Instance();
    const std::string key = AxesLabelKey(spawner ? spawner->NumShells() : glm::ivec3(1));
    axesLabel_ = key.empty() ? std::string() : Text({key, {}});
    if (axisUIName) axisUIName->text = axesLabel_;
}

// A shell may be picked in any state. Outside Select it is only remembered, and Update marks it
// when the shuffle ends. A null shell is ignored, so this call cannot clear an earlier pick.
void ShellGameManager::ShellSelect(ShellBehaviour* shell) {
    if (!shell) return;
    if (selectedShell_ && selectedShell_.Get() != shell) selectedShell_->UnSelect();
    selectedShell_ = shell;
    if (gameState_ == State::Select) shell->Select();
}

// Only raises a flag. Update reads it in Select, where it counts like a key or pointer press, and
// ConfirmSelection lowers it again.
void ShellGameManager::ConfirmAndroidShellSelection() {
    if (selectedShell_ && IsGamePlaying()) hasConfirmedValidShell_ = true;
}

void ShellGameManager::ShellReveal(ShellBehaviour* shell) {
    if (!shell) return;
    // A mismatch is only logged; the shell is revealed all the same.
    if (shell != selectedShell_.Get()) Engine::Log::Warning("Shell was attempted to be revealed without being selected.");
    shell->Reveal();
}

void ShellGameManager::Update() {
    if (duplicate_ || !IsGamePlaying()) return;
    if (IsAdaptive()) services_.adaptivity->ToggleGraphActivation();
    ShellSpawner* spawner = ShellSpawner::Instance();
    ShellShuffler* shuffler = ShellShuffler::Instance();
    const float dt = Engine::Time::deltaTime();
    switch (gameState_) {
        case State::Intro:
            // Each countdown stops at zero. With a delay of 0.9 and frames of 0.1 seconds, the
            // first shells are spawned after about nine frames.
            timerRoundStart_ = std::max(0.0f, timerRoundStart_ - dt);
            if (timerRoundStart_ <= 0.0f) {
                PlaySound("drumFill2");
                if (spawner) spawner->SpawnShellsStart();
                gameState_ = State::Spawn;
            }
            break;
        case State::Spawn:
            // The shuffle must not begin before the last shell is in place. The lift direction is
            // taken from the table just before the start, with world up standing in when there is
            // no table.
            if (spawner && spawner->IsSpawnFinished() && shuffler) {
                shuffler->SetSwapLiftDirection(spawner->Table() ? spawner->Table()->Up() : glm::vec3(0, 1, 0));
                shuffler->ShuffleStart();
                gameState_ = State::Shuffle;
            }
            break;
        case State::Shuffle:
            if (shuffler && !shuffler->IsShuffling()) {
                // Sonification has been muted since the round began. It is heard from here until
                // the grid is cleared or the game ends, and each nut updates its own now that the
                // shells have stopped.
                if (services_.audio) services_.audio->SetGameModeMutedSonification(false);
                if (spawner) {
                    for (ShellBehaviour* shell : spawner->AllShells()) {
                        if (!shell->Nut()) continue;
                        if (auto* nut = shell->Nut()->GetComponent<NutBehaviour>()) nut->UpdateSonification();
                    }
                }
                gameState_ = State::Select;
                // A shell picked while the shells still moved becomes the choice now.
                if (selectedShell_) selectedShell_->Select();
            } else if (input_ && input_->SubmitDown() && skipShufflingEnabled && shuffler) {
                shuffler->SkipShuffle();
            }
            break;
        case State::Select: {
            // The record is made on the first frame of Select, even before a shell is picked, and
            // stays the same one until ConfirmSelection drops it.
            if (IsAdaptive() && !posRecord_) posRecord_.emplace();
            // ConfirmSelection dereferences the chosen shell, so nothing below may run without
            // one.
            if (!selectedShell_) break;
            const bool submit = input_ && input_->SubmitDown();
            // The press must be on the chosen shell. A finger is over it only from the frame it
            // touches down, which may come before the pointer's own update marks the hover.
            const bool pointer = input_ && input_->PrimaryPointerDown() && (selectedShell_->IsHovering() || PointerOnSelected());
            if (submit || pointer || hasConfirmedValidShell_) ConfirmSelection();
            break;
        }
        case State::Reveal:
            timerRevealAll_ = std::max(0.0f, timerRevealAll_ - dt);
            // The chosen shell is already open; the others follow when this countdown ends.
            if (timerRevealAll_ > 0.0f) break;
            if (spawner) spawner->RevealAll();
            // A campaign level ends when the target is reached or the lives are gone, any other
            // run only when the lives are gone. With a target of 10 and 2 lives left, a score of 9
            // plays on and 10 ends the level; outside the campaign 10 plays on too.
            if ((!runData_->isCampaignLevel || score_ < runData_->scoreToReach) && lives_ > 0) {
                ResetTimers();
                gameState_ = State::NextRound;
                // Replaces currentStage_ with the next round's stage. The points for the last pick
                // were already worked out in ConfirmSelection, so they still came from the old
                // one.
                SetUpRound();
            } else {
                if (services_.audio) services_.audio->SetGameModeMutedSonification(true);
                // Leaving Reveal at once keeps the next frame from starting a second game-over
                // routine.
                gameState_ = State::GameOver;
                StartRoutine(GameOverAfterDelay());
            }
            break;
        case State::NextRound:
            timerNextRound_ = std::max(0.0f, timerNextRound_ - dt);
            if (timerNextRound_ > 0.0f) break;
            if (services_.audio) services_.audio->SetGameModeMutedSonification(true);
            // The chosen shell goes with the grid.
            selectedShell_.Reset();
            if (spawner) {
                // The old grid has to go before the new one is spawned. The spawner has held the
                // new counts since SetUpRound ran at the end of the reveal.
                spawner->Cleanup();
                spawner->UpdateTableAndCameraStart();
                spawner->SpawnShellsStart();
            }
            ResetTimers();
            gameState_ = State::Spawn;
            PlaySound("drumFill2");
            break;
        case State::GameOver: break;
    }
}

// False without input or without a pointer position. Two null pointers would compare equal, so
// Update calls this only when a shell is chosen.
bool ShellGameManager::PointerOnSelected() const {
    const std::optional<glm::vec2> point = input_ ? input_->PointerScreenPosition() : std::nullopt;
    return point && ShellUnderScreenPoint(*point) == selectedShell_.Get();
}

// Needs a chosen shell. A miss at score 0 with 5 lives gives -1 and 4 lives: the score may go
// below zero. The new state keeps a second press from counting the same pick again.
void ShellGameManager::ConfirmSelection() {
    hasConfirmedValidShell_ = false;
    ShellBehaviour* shell = selectedShell_.Get();
    ShellReveal(shell);
    const bool hit = shell->Nut() != nullptr;
    ShellSpawner* spawner = ShellSpawner::Instance();
    const glm::ivec3 counts = spawner ? spawner->GridSize() : glm::ivec3(1);
    if (hit) {
        PlaySound("win");
        ++hits_;
        SetScore(score_ + HitPoints(currentStage_.get(), counts));
    } else {
        PlaySound("lose");
        ++misses_;
        SetScore(score_ - 1);
        SetLives(lives_ - 1);
    }
    // Must come before posRecord_ is reset below, since the report logs that record.
    if (IsAdaptive()) ReportOutcome(hit);
    ResetTimers();
    gameState_ = State::Reveal;
    posRecord_.reset();
}

// The outcome is set even when there is no position record to log. Call it only in adaptive runs,
// as the service is not checked here.
void ShellGameManager::ReportOutcome(bool hit) {
    services_.adaptivity->SetItemOutcome(activeAbilityType_, hit ? Tarvex::AnswerState::Success : Tarvex::AnswerState::Failed);
    if (!posRecord_) return;
    posRecord_->SpecialDataDescriptor = "clickedOnShell";
    // Stays at the origin if no shell holds a nut.
    glm::vec3 nutPosition(0.0f);
    if (ShellSpawner* spawner = ShellSpawner::Instance()) {
        for (ShellBehaviour* shell : spawner->AllShells()) {
            if (shell->Nut()) nutPosition = shell->Nut()->transform()->position();
        }
    }
    const glm::vec3 chosen = selectedShell_ ? selectedShell_->RestPosition() : glm::vec3(0.0f);
    services_.adaptivity->LogRecord(activeAbilityType_, posRecord_->LogPositions(chosen, nutPosition, true));
}

// Leaves the opened shells in view for a moment before the result is shown.
Engine::Routine ShellGameManager::GameOverAfterDelay() {
    co_await Engine::WaitForSeconds{delayNextRound};
    GameOver();
}

void ShellGameManager::GameOver() {
    // Minus infinity stands for no stored score, as it lies below every real one.
    constexpr float kNone = -std::numeric_limits<float>::infinity();
    // Both best scores are read before SendResult, so this game is compared with earlier results
    // and not with itself.
    const float personalBest = services_.results ? services_.results->GetHighScoreForCurrentProfile(*runData_) : kNone;
    const float best = services_.results ? services_.results->GetHighScore(*runData_) : kNone;
    if (IsAdaptive()) {
        services_.adaptivity->FinishSession(activeAbilityType_);
        if (services_.results) services_.results->CheckAchievementsForGame(AchievementType::Shell, static_cast<float>(score_));
    }
    runData_->SetValues(static_cast<float>(score_));
    if (services_.results) services_.results->SendResult(*runData_);
    const ResultLine line =
        ChooseResultLine(runData_->isCampaignLevel, score_, runData_->scoreToReach, personalBest, best);
    // The first pair of parentheses fetches the callback, which may be empty; the second pair in
    // the line below calls it.
    if (line.kind == ResultKind::CampaignCompleted && runData_->OnCampaignLevelCompleted()) {
        runData_->OnCampaignLevelCompleted()();
    }
    if (services_.menu) {
        services_.menu->DeclareGameOver(Text({"game_GameOver", {}}),
                                     Text({"game_Score", {std::to_string(score_), Text(line.text)}}),
                                     line.restartOverride);
    }
}

}  // namespace Spatium
