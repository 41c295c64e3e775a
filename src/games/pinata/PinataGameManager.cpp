/*
 * Plays the rounds as a state machine that Update advances frame by frame: Intro, then Spawn,
 * Select, Reveal, Waiting and NextRound, which leads back to Spawn or to the end of the game.
 * SubmitPosition moves Select to Reveal; the swing routine sets Waiting and later closes the round
 * through EndRound, which SkipReplay also uses. Awake must run before the rest, since it sets the
 * run record that the later steps read. The camera's progress helps decide when the next round may
 * begin.
 */
#include "games/pinata/PinataGameManager.h"

#include <cmath>
#include <limits>

#include "audio/PositionCalc.h"
#include "common/Errors.h"
#include "engine/core/Animator.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "games/common/IntDeltaText.h"
#include "games/pinata/BatController.h"
#include "games/pinata/OneDimensionalMovement.h"
#include "games/pinata/PinataCameraControl.h"
#include "games/pinata/PinataController.h"
#include "games/pinata/PinataHud.h"
#include "games/pinata/PinataRules.h"
#include "games/pinata/PinataStage.h"
#include "games/pinata/StageGeneratorPinata.h"

namespace Spatium {

using Tarvex::AnswerState;
using State = PinataGameManager::PinataGameState;

namespace {
Engine::Handle<PinataGameManager>& InstanceSlot() {
    static Engine::Handle<PinataGameManager> instance;
    return instance;
}
int AxisIndex(AxisType axis) { return axis == AxisType::Y ? 1 : axis == AxisType::Z ? 2 : 0; }
}  // namespace

PinataGameManager::PinataGameManager(PinataServices services, std::shared_ptr<BaseRunData> runToLoad)
    : services_(std::move(services)), runToLoad_(std::move(runToLoad)) {}

PinataGameManager* PinataGameManager::Instance() { return InstanceSlot().Get(); }

void PinataGameManager::Awake() {
    // A second manager leaves before it has a run record, so Start and Update must test duplicate_
    // before they touch runData_.
    if (Instance() && Instance() != this) {
        duplicate_ = true;
        DestroySelf();
        return;
    }
    InstanceSlot() = this;
    // Held as subscriptions: a destroyed widget or manager is never called.
    scoreToText_ = OnScoreChanged.Subscribe([this](std::int32_t value) {
        if (scoreText) scoreText->SetNumber(value);
    });
    roundToSlider_ = OnRoundChanged.Subscribe([this](float value) {
        if (roundSlider) roundSlider->SetValue(value);
    });
    // Another game's record (or none) is replaced by a default one.
    runData_ = std::dynamic_pointer_cast<PinataRunData>(runToLoad_);
    if (!runData_) runData_ = std::make_shared<PinataRunData>();
    runData_->isCanceledGame = false;
    tolerance_ = runData_->tolerance;
}

void PinataGameManager::OnDestroy() {
    // Only the registered manager clears the slot; a duplicate being destroyed must not unregister
    // the real one.
    if (Instance() == this) InstanceSlot().Reset();
}

bool PinataGameManager::IsGamePlaying() const { return services_.menu ? services_.menu->IsGamePlaying() : !done_; }

glm::vec3 PinataGameManager::ReferenceScale() const {
    return reference_ ? reference_->transform()->lossyScale() : glm::vec3(6.0f);
}

std::string PinataGameManager::Text(const TextRequest& request) const {
    return services_.texts ? services_.texts(request) : KeyText(request);
}

void PinataGameManager::ShowAxisName() {
    if (axisUIName) axisUIName->text = Text({AxisTypeName(runData_->axisType), {}});
}

void PinataGameManager::Mute(bool muted) {
    sonificationMuted_ = muted;
    if (services_.audio) services_.audio->SetGameModeMutedSonification(muted);
}

void PinataGameManager::Start() {
    if (duplicate_) return;
    cameraControl_ = gameObject()->GetComponent<PinataCameraControl>();
    Mute(true);  // silent during the intro
    player_ = Engine::GameObject::FindWithTag("Player");
    reference_ = Engine::GameObject::FindWithTag("Reference");
    if (roundSlider) roundSlider->SetMaxValue(static_cast<float>(maxRounds));
    if (IsAdaptive()) {
        activeAbilityType_ = PinataRules::AbilityFor(runData_->axisType);
        const float initial = services_.adaptivity->CurrentAbility(activeAbilityType_).value_or(0.0f);
        StageGeneratorPinata generator;
        services_.adaptivity->InitializeSession(activeAbilityType_, initial, generator, {});
    }
    ShowAxisName();
    if (services_.subscribeLanguageChanged) {
        // The callback holds a handle instead of this and tests it before use, so a language
        // change that arrives after the manager is gone does nothing.
        Engine::Handle<PinataGameManager> self(this);
        languageChanged_ = services_.subscribeLanguageChanged([self] {
            if (self) self->ShowAxisName();
        });
    }
}

void PinataGameManager::SetScore(std::int32_t value) {
    score_ = value;
    OnScoreChanged.Raise(score_);
}

void PinataGameManager::SetCurrentRound(float value) {
    currentRound_ = value;
    OnRoundChanged.Raise(currentRound_);
}

void PinataGameManager::SendPosition(Address address, const glm::vec3& position, const glm::vec3& reference) {
    const AxisType axis = runData_->axisType;
    try {
        // The value is worked out before either field is assigned, so if the calculation throws,
        // the last heard value stays and the audio is not told of the new position.
        const float heard = PositionCalc::GetPositionFromVector(axis, position, reference)[AxisIndex(axis)];
        (address == Address::Target ? heardTarget_ : heardPlayer_) = heard;
    } catch (const std::exception& error) {
        Engine::Log::Warning(std::string("pinata position not sonified: ") + error.what());
        return;
    }
    if (services_.audio) services_.audio->UpdatePosition(address, position, reference, axis);
}

std::optional<float> PinataGameManager::HeardDelta() const {
    if (!heardTarget_ || !heardPlayer_) return std::nullopt;
    // With the target heard at 0.75 and the player at 0.5 the result is 0.25; a positive value
    // means the target lies higher on the axis.
    return *heardTarget_ - *heardPlayer_;
}

// The caller must have checked IsAdaptive, as the service is used without a test. A missing item
// or one with another kind of stage throws, and since the members are set only at the end, the
// previous stage then stays in place.
void PinataGameManager::LoadStage() {
    auto& adaptivity = *services_.adaptivity;
    auto stageOf = [](const Tarvex::ItemPtr& item) {
        auto stage = item ? std::dynamic_pointer_cast<PinataStage>(item->Stage()) : nullptr;
        if (!stage) throw InvalidOperationError("the next pinata item has no pinata stage");
        return stage;
    };
    Tarvex::ItemPtr item = adaptivity.NextItem(activeAbilityType_);
    std::shared_ptr<PinataStage> stage = stageOf(item);
    if (currentStage_) {
        // The same target twice in a row would look like a round that did not change.
        const float previous = currentStage_->TargetValue();
        // After a target of 0.40, an item at 0.45 is denied and one at 0.55 is taken. Each denial
        // hands back another candidate, and the loop ends only with a target far enough away or an
        // exception.
        while (std::fabs(stage->TargetValue() - previous) < 0.1f) {
            item = adaptivity.DenyItem(activeAbilityType_, item);
            stage = stageOf(item);
        }
    }
    currentStage_ = stage;
    tolerance_ = stage->Tolerance();
    targetValue_ = stage->TargetValue();
}

void PinataGameManager::Update() {
    if (duplicate_) return;
    if (IsAdaptive()) services_.adaptivity->ToggleGraphActivation();
    if (eventsystem) eventsystem->SetActive(IsGamePlaying());
    if (done_ || !IsGamePlaying()) return;

    // Read once for both uses, and only one state's case runs per frame, so a press seen in one
    // frame is either an answer or a skip.
    const bool submit = services_.submitDown && services_.submitDown();
    switch (gameState_) {
        case State::Intro: {
            Engine::Animator* anim = blindfoldingAnim.Get();
            if (anim) anim->SetBool("blindfold", true);
            // Without an animator the intro ends at once; with one, the game waits until 99% of
            // the blindfolding state has played.
            if (!anim || (anim->IsInState("blindfolding") && anim->normalizedTime() >= 0.99f)) {
                if (postProcessing) postProcessing->SetActive(true);
                gameState_ = State::Spawn;
            }
            break;
        }
        case State::Spawn: {
            // NextRound can move on before the return glide is over, so it may still be running;
            // cancelling it puts the view back in the first-person camera.
            if (cameraControl_) cameraControl_->CancelCameraSwitch();
            skippingReveal_ = false;
            Mute(false);
            if (IsAdaptive()) {
                LoadStage();
                // The round's record starts now, not with the scene (the intro is no part of it).
                posRecord_.emplace();
            } else {
                targetValue_ = random_.Range(-1.0f, 1.0f);
            }
            SetCurrentRound(currentRound_ + 1.0f);
            const AxisType axis = runData_->axisType;
            if (axis == AxisType::X || axis == AxisType::Y || axis == AxisType::Z) {
                targetPosition_ = PinataRules::TargetPosition(axis, targetValue_, ReferenceScale());
                SendPosition(Address::Target, targetPosition_, ReferenceScale());
            }
            gameState_ = State::Select;
            break;
        }
        case State::Select:
            if (submit) SubmitPosition();
            break;
        case State::Reveal:
            Mute(true);
            if (cameraControl_) cameraControl_->StartCameraSwitch();
            SpawnPinataForReplay();
            swingAnimation_ = StartRoutine(SwingAnimationPlaceholder());
            break;
        case State::NextRound: {
            // The round number was raised at Spawn, so with maxRounds at 10 the game ends after
            // the tenth round is scored, not before it. A campaign level also ends once its score
            // is reached.
            if (!done_ && ((runData_->isCampaignLevel && score_ >= runData_->scoreToReach) ||
                           currentRound_ >= static_cast<float>(maxRounds))) {
                GameOver();
                return;
            }
            // Cleared only now because EndRound still needed it for the sound and the score;
            // lastRoundHit_ keeps the outcome.
            targetHit_ = false;
            PinataCameraControl* camera = cameraControl_.Get();
            if (camera && !skippingReveal_ && !camera->CameraSwitchActive() && !camera->CameraFocusActive()) {
                camera->StartCameraSwitch();
            }
            // Progress counts seconds, so 0.9 is three quarters of the default 1.2 s glide. It has
            // to be caught before the glide ends, where it drops back to zero.
            if (!camera || skippingReveal_ || camera->SwitchAnimationProgress() >= 0.9f) {
                if (pinataController) pinataController->CleanUp();
                gameState_ = State::Spawn;
            }
            break;
        }
        case State::Waiting:
            if (submit) SkipReplay();
            break;
    }
}

void PinataGameManager::SubmitPosition() {
    // A key and the on-screen button in one frame answer once.
    if (gameState_ != State::Select || done_ || !IsGamePlaying()) return;
    const AxisType axis = runData_->axisType;
    if (axis == AxisType::Y) {
        // Without a movement object 0.5 is used, which maps to 0, the middle; 0.75 would map to
        // 0.5.
        const float pos = movement ? movement->YValuePos() : 0.5f;
        selectedPosition_ = {0.0f, (pos - 0.5f) * 2.0f, 0.0f};
        Engine::Log::Info("selectedPosition: " + std::to_string(selectedPosition_.y) +
                           " Target: " + std::to_string(targetValue_));
    } else {
        selectedPosition_ = player_ ? player_->transform()->localPosition() : glm::vec3(0.0f);
    }
    selectedValue_ = PinataRules::SelectedValue(axis, selectedPosition_, ReferenceScale());
    hitDistanceValue_ = selectedValue_ - targetValue_;
    targetHit_ = PinataRules::CheckHit(selectedValue_, targetValue_, tolerance_);
    lastRoundHit_ = targetHit_;
    // Counted here, wherever the choice came from (key, pad, button, touch).
    if (targetHit_) hits_ += 1;
    if (IsAdaptive()) {
        services_.adaptivity->SetItemOutcome(activeAbilityType_, targetHit_ ? AnswerState::Success : AnswerState::Failed);
        if (posRecord_) {
            posRecord_->SpecialDataDescriptor = "hit";
            glm::vec3 logged(0.0f);
            // The log has its own axes and signs: a choice at local z 2 in an X game is logged as
            // x -2, a y of 0.5 as -0.5, and in a Z game z stays as it is.
            if (axis == AxisType::X) logged = {-selectedPosition_.z, 0.0f, 0.0f};
            if (axis == AxisType::Y) logged = {0.0f, -selectedPosition_.y, 0.0f};
            if (axis == AxisType::Z) logged = {0.0f, 0.0f, selectedPosition_.z};
            services_.adaptivity->LogRecord(activeAbilityType_, posRecord_->LogPositions(logged, targetPosition_, true));
        }
    }
    gameState_ = State::Reveal;
}

void PinataGameManager::SpawnPinataForReplay() {
    const AxisType axis = runData_->axisType;
    if (std::fabs(hitDistanceValue_) < 0.35f && !targetHit_) {
        Engine::Log::Info("TargetNotHit & hit Distance < actualTolerance");
    }
    if (pinataController) {
        pinataController->SpawnPinata(PinataRules::ReplaySpawnValue(axis, targetHit_, selectedValue_, targetValue_));
    }
}

Engine::Routine PinataGameManager::SwingAnimationPlaceholder() {
    const AxisType axis = runData_->axisType;
    // Leaving Reveal keeps Update from starting a second replay, and a skip is accepted only in
    // Waiting.
    gameState_ = State::Waiting;
    if (axis == AxisType::Y) {
        co_await Engine::WaitForSeconds{1.0f};
        // On a hit the bat goes for the target's value, on a miss for the player's choice, each
        // with its sign turned.
        const glm::vec3 aim = PinataRules::CalcSpawnPosition(
            axis, targetHit_ ? -targetValue_ : -selectedValue_, ReferenceScale());
        if (Engine::GameObject* batObject = bat ? bat->bat.Get() : nullptr) {
            const glm::vec3 from = batObject->transform()->position();
            const glm::vec3 towards = aim - from;
            const float length = glm::length(towards);
            // The goal lies 5 units past the aim on the line from the bat: from the origin with an
            // aim of (0, 0, 2) it is (0, 0, 7). A length of zero is not divided by, as that would
            // give invalid coordinates.
            bat->UseBat(aim + (length > 0.0f ? towards / length : glm::vec3(0.0f)) * 5.0f);
            if (cameraControl_) cameraControl_->FollowObject(batObject, 0.7f);
        }
        co_await Engine::WaitForSeconds{1.0f};
        if (cameraControl_ && pinata_ && pinata_->transform()->childCount() > 1) {
            cameraControl_->FollowObject(pinata_->transform()->GetChild(1)->gameObject(), 1.0f);
        }
    } else {
        co_await Engine::WaitForSeconds{0.4f};
        if (bat) bat->UseBat(glm::vec3(0.0f));
        co_await Engine::WaitForSeconds{1.1f};
        // The waits so far add up to 1.5 s, longer than the default 1.2 s glide, so the side
        // camera has normally arrived. A focus requested during a glide would be dropped.
        if (cameraControl_ && pinata_ && !cameraControl_->CameraSwitchActive() && !cameraControl_->CameraFocusActive()) {
            cameraControl_->StartCameraFocus(pinata_->transform()->position());
        }
        co_await Engine::WaitForSeconds{0.5f};
    }
    // The waits total 2 s for a hit on every axis, and 3 s for a miss.
    if (!targetHit_) co_await Engine::WaitForSeconds{1.0f};
    // Both branches have waited at least once by now, so this clears the handle after Update has
    // stored it.
    swingAnimation_ = {};
    EndRound();
}

void PinataGameManager::EndRound() {
    if (services_.audio) services_.audio->PlaySound(targetHit_ ? "win" : "lose");
    SetScore(score_ + PinataRules::CalcScore(targetHit_, selectedValue_, targetValue_, tolerance_, advancedScore));
    gameState_ = State::NextRound;
    if (IsAdaptive()) posRecord_.reset();
}

void PinataGameManager::SkipReplay() {
    if (gameState_ != State::Waiting || currentRound_ >= static_cast<float>(maxRounds)) return;
    // Lets NextRound go on without a return glide; Spawn clears it again.
    skippingReveal_ = true;
    // The routine is stopped before EndRound is called here, since left running it would reach
    // EndRound itself and score the round twice.
    if (swingAnimation_) StopRoutine(swingAnimation_);
    swingAnimation_ = {};
    if (cameraControl_) cameraControl_->CancelCameraSwitch();
    if (bat) bat->ResetBatAnimator();
    if (roundSlider) roundSlider->SkipAnimation();
    EndRound();
}

void PinataGameManager::GameOver() {
    done_ = true;
    constexpr float kNone = -std::numeric_limits<float>::infinity();
    // Both high scores are read before SendResult, so that this game's own score is not among
    // them. Without a results service, minus infinity stands for no earlier score.
    const float personalBest = services_.results ? services_.results->GetHighScoreForCurrentProfile(*runData_) : kNone;
    const float best = services_.results ? services_.results->GetHighScore(*runData_) : kNone;
    if (IsAdaptive()) {
        services_.adaptivity->FinishSession(activeAbilityType_);
        if (services_.results) services_.results->CheckAchievementsForGame(AchievementType::Pinata, static_cast<float>(score_));
    }
    runData_->SetValues(hits_, maxRounds, score_);
    if (services_.results) services_.results->SendResult(*runData_);
    const ResultLine line = ChooseResultLine(runData_->isCampaignLevel, score_, runData_->scoreToReach, personalBest, best);
    if (line.kind == ResultKind::CampaignCompleted && runData_->OnCampaignLevelCompleted()) {
        runData_->OnCampaignLevelCompleted()();
    }
    if (services_.menu) {
        services_.menu->DeclareGameOver(Text(GameOverTitle()),
                                        Text({"game_Score", {std::to_string(score_), Text(line.text)}}),
                                        line.restartOverride);
    }
}

}  // namespace Spatium
