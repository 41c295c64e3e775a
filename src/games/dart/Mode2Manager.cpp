/*
 * Runs a dart game as a state machine driven by Update: prepare a round, aim until a throw or the
 * end of the time, score it, show the replay, then prepare the next round or finish. Awake must
 * run first, as it claims the single instance and creates the run record from which Start loads
 * the difficulty. A round's board comes either from the adaptivity service or from the difficulty
 * schedule with random values. Both paths leave it in currentStage_, which drawing, sound and hit
 * test then share.
 */
#include "games/dart/Mode2Manager.h"

#include <limits>
#include <stdexcept>

#include "common/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "games/common/AngleCalculator.h"
#include "games/dart/DartController.h"
#include "games/dart/DartHitTest.h"
#include "games/common/DrawMeshes.h"
#include "games/dart/StageGenerator2D.h"

namespace Spatium {

using Tarvex::AbilityType;
using Tarvex::AnswerState;

namespace {
Engine::Handle<Mode2Manager>& InstanceSlot() {
    static Engine::Handle<Mode2Manager> instance;
    return instance;
}
constexpr AbilityType kAbility = AbilityType::DARTBOARD2D_XY;
}  // namespace

Mode2Manager::Mode2Manager(DartServices services, std::shared_ptr<GM2RunData> runToLoad)
    : services_(std::move(services)), runToLoad_(std::move(runToLoad)) {}

Mode2Manager* Mode2Manager::Instance() { return InstanceSlot().Get(); }

void Mode2Manager::SetUpRunRecord() {
    // Without a record to load the game plays a default run rather than refusing to start.
    runData_ = runToLoad_ ? runToLoad_ : std::make_shared<GM2RunData>();
    // The record is shared with whoever supplied it, so a cancel mark from an earlier run is
    // cleared before play.
    runData_->isCanceledGame = false;
}

void Mode2Manager::Awake() {
    if (Instance() && Instance() != this) {
        // Start and Update return early on this flag, so a second manager leaves the HUD, sound
        // and session of the first alone.
        duplicate_ = true;
        DestroySelf();
        return;
    }
    InstanceSlot() = this;
    SetUpRunRecord();
    // A placeholder, so that currentStage_ is not null before round 1. Its goal at the origin also
    // serves as the previous goal when the first adaptive item is chosen.
    currentStage_ = std::make_shared<Dartboard2D>(-1.0f, 1, 3, 5.0f, -1, &random_);
    currentStage_->GoalPosition(glm::vec3(0.0f));
}

void Mode2Manager::OnDestroy() {
    // A duplicate being destroyed must not clear the slot held by the running manager.
    if (Instance() == this) InstanceSlot().Reset();
}

bool Mode2Manager::IsAdaptive() const { return runData_ && runData_->isAdaptivityEnabled && services_.adaptivity; }

bool Mode2Manager::IsGamePlaying() const { return services_.menu ? services_.menu->IsGamePlaying() : !done_; }

std::string Mode2Manager::Text(const TextRequest& request) const {
    return services_.texts ? services_.texts(request) : KeyText(request);
}

// The fill is measured against the schedule's current round time, so the schedule has to be loaded
// or shortened before the timer is set.
void Mode2Manager::TimeRemaining(float value) {
    timeRemaining_ = value;
    if (services_.hud) services_.hud->SetTimer(TimerFill(value, schedule_.maxTime), TimerText(value));
}

void Mode2Manager::Lives(std::int32_t value) {
    lives_ = value;
    if (services_.hud) services_.hud->SetLives(lives_, maxLives_);
}

// Changing the maximum also refills the lives.
void Mode2Manager::MaxLives(std::int32_t value) {
    maxLives_ = value;
    Lives(value);
}

void Mode2Manager::SelectionButtonClicked() {
    if (AcceptSelectionInput && IsGamePlaying()) IsSelectionButtonClicked = true;
}

// Ends the replay and lets the next Update decide between a new round and game over.
void Mode2Manager::FinishReplay() {
    replayTimeRemaining_ = 0.0f;
    roundOver_ = true;
}

void Mode2Manager::LoadDifficulty() {
    // The record chosen at creation: the one to load, or the default run.
    if (!runData_) SetUpRunRecord();
    const GM2RunData& run = *runData_;
    if (run.MinPieces() < 1 || run.MinRings() < 1) {
        Engine::Log::Warning("dart run with fewer than one piece or ring; playing with at least one");
    }
    // Raised to 1 because the board's constructor throws on smaller counts and the round code
    // divides by them.
    const std::int32_t minPieces = std::max(run.MinPieces(), 1);
    const std::int32_t minRings = std::max(run.MinRings(), 1);
    if (IsAdaptive()) {
        // A player without a known ability starts at 0.
        const float initialAbility = services_.adaptivity->CurrentAbility(kAbility).value_or(0.0f);
        StageGenerator2D generator(minPieces, minRings);
        services_.adaptivity->InitializeSession(kAbility, initialAbility, generator, {minPieces, minRings});
    }
    schedule_ = DifficultySchedule(minPieces, minRings, run.MaxTime(), run.TimeReduction(), run.IncreasePieces(),
                                   run.IncreaseRings(), run.ReduceTime());
    maxLives_ = run.MaxLives();
}

void Mode2Manager::Start() {
    if (duplicate_) return;
    meshDrawer_ = gameObject()->GetComponent<DrawMeshes>();
    player_ = Engine::GameObject::FindWithTag("Player");
    if (Engine::World* world = Engine::World::Current()) dart_ = world->FindObjectOfType<DartController>();

    // Must come before the next two calls, which publish the lives and round time it loads.
    LoadDifficulty();
    MaxLives(maxLives_);
    TimeRemaining(schedule_.maxTime);
    if (services_.audio) services_.audio->SetGameModeMutedSonification(false);
    IsSelectionButtonClicked = false;
    roundOver_ = true;  // the first frame prepares round 1
    if (services_.audio) {
        services_.audio->UpdatePosition(Address::Player, glm::vec3(0.0f), referenceSize, kSonificationAxes);
    }
}

bool Mode2Manager::CheckIncreasedDifficulty() { return schedule_.CheckIncreasedDifficulty(round_); }

// A negative fixedAlpha asks for a random goal angle; other values are used as the angle in
// degrees. The angle applies only to non-adaptive rounds, since an adaptive item brings its own
// board.
void Mode2Manager::PrepareNextRound(int fixedAlpha) {
    if (IsAdaptive()) {
        const glm::vec3 previousGoal = currentStage_->GoalPosition();
        auto& adaptivity = *services_.adaptivity;
        Tarvex::ItemPtr item = adaptivity.NextItem(kAbility);
        auto stageOf = [](const Tarvex::ItemPtr& i) {
            auto stage = i ? std::dynamic_pointer_cast<Dartboard2D>(i->Stage()) : nullptr;
            // An item without a dart board cannot be played, so this raises an error instead of
            // continuing with the old board.
            if (!stage) throw InvalidOperationError("the next dart item has no dart-board stage");
            return stage;
        };
        // The same goal twice in a row would look like a round that did not change.
        while (stageOf(item)->GoalPosition() == previousGoal) item = adaptivity.DenyItem(kAbility, item);
        currentStage_ = stageOf(item);
        // A fresh position record for this round; EndPlayState logs the shot only when one exists.
        posRecord_.emplace();
    } else {
        // Runs before the board is built and before round_ is raised: with round_ at 3, a step
        // listed for 3 already shapes the board made here.
        CheckIncreasedDifficulty();
        // Half a piece's angle, for example 45 degrees for 4 pieces.
        const float tolerance = 360.0f / static_cast<float>(schedule_.pieces) * 0.5f;
        const float alpha = fixedAlpha < 0 ? random_.Range(0.0f, 359.0f) : static_cast<float>(fixedAlpha);
        const std::int32_t ring = random_.Range(1, schedule_.rings + 1);
        const glm::vec3 goal = AngleCalculator::AngleToPosition2D(
            glm::vec3(0.0f), radius / static_cast<float>(schedule_.rings) * static_cast<float>(ring), alpha);
        // Angle and ring are settled above, so the stage and the goal computed here describe the
        // same cell.
        currentStage_ = std::make_shared<Dartboard2D>(alpha, schedule_.rings, schedule_.pieces, radius, ring, &random_);
        currentStage_->GoalPosition(goal);
        currentStage_->Tolerance(tolerance);
        posRecord_.reset();
    }
    goalPosition_ = currentStage_->GoalPosition();

    // Key or stick aiming starts from the centre again in each round.
    if (player_) player_->transform()->SetPosition({0.0f, 0.0f, -0.1f});
    if (services_.audio) {
        services_.audio->UpdatePosition(Address::Target, currentStage_->GoalPosition(), referenceSize,
                                        kSonificationAxes);
    }
    if (meshDrawer_) {
        // Clears the previous board together with the goal drawn for its replay, which would
        // otherwise give a stale cell to aim at.
        meshDrawer_->DestroyLines();
        meshDrawer_->DestroyCircles();
        meshDrawer_->DestroyGoals();
        meshDrawer_->DrawLinesAndRings(currentStage_->Radius(), currentStage_->Pieces(), currentStage_->Rings(),
                                       currentStage_->Degree());
    }
    if (!IsXyz() && dart_) dart_->ResetDart();
    if (services_.hud) services_.hud->ShowNotice("");
    // Set after the schedule check, so a reduction due now already applies to this round.
    TimeRemaining(schedule_.maxTime);
    round_ += 1;
}

// The single source for where a throw lands: the pointer's world point in pointer mode or without
// a marker, otherwise the marker's position. Missing input yields the origin.
glm::vec3 Mode2Manager::AimPoint() {
    if (playingWithMouse_ || !player_) return services_.input ? services_.input->PointerWorldPoint() : glm::vec3(0.0f);
    return player_->transform()->position();
}

// Mode 0 tests the pointer and mode 1 the marker; other values raise an error. A missing source
// counts as the origin.
bool Mode2Manager::PositionValid(int mode) {
    glm::vec3 position;
    if (mode == 1) {
        position = player_ ? player_->transform()->position() : glm::vec3(0.0f);
    } else if (mode == 0) {
        position = services_.input ? services_.input->PointerWorldPoint() : glm::vec3(0.0f);
    } else {
        throw std::invalid_argument("Invalid input mode. Setup an input mode for this int.");
    }
    return IsOnBoard(position, radius);
}

bool Mode2Manager::DetermineRoundResult() { return IsDartHit(AimPoint(), *currentStage_); }

bool Mode2Manager::SelectionThisFrame() {
    if (!services_.input || !AcceptSelectionInput || !IsGamePlaying()) return false;
    // A click or tap throws at the pointer; Submit throws wherever the player aims.
    if (services_.input->PrimaryPointerDown()) {
        // Switched before the result is judged, because AimPoint reads this flag and must use the
        // pointer for this same throw.
        playingWithMouse_ = true;
        if (player_ && player_->activeSelf()) player_->SetActive(false);
        // A click beside the board is no throw; the round and its timer go on.
        return PositionValid(0);
    }
    // Picks the mode by the same condition as AimPoint, so the point checked here is the one that
    // is scored.
    return services_.input->SubmitDown() && PositionValid(playingWithMouse_ || !player_ ? 0 : 1);
}

void Mode2Manager::FollowAim() {
    if (!services_.input) return;
    // Keys or a stick move the marker; the pointer takes over again once it moves.
    const glm::vec3 axes = services_.input->MovementAxes();
    // Only the horizontal and depth axes switch to the marker; vertical input does not.
    if (player_ && (axes.x != 0.0f || axes.z != 0.0f)) {
        playingWithMouse_ = false;
    } else if (services_.input->PointerMoved()) {
        playingWithMouse_ = true;
    }
    // The marker is visible only while it is the aim, and SetActive is called only when that
    // changes.
    if (player_ && player_->activeSelf() == playingWithMouse_) player_->SetActive(!playingWithMouse_);
    if (!dart_) return;
    if (playingWithMouse_) {
        dart_->MoveDart(services_.input->PointerScreenPosition());
    } else if (Engine::Camera* camera = Engine::Camera::main()) {
        // MoveDart is given screen points in both modes, so the marker's world position is
        // projected first.
        dart_->MoveDart(camera->WorldToScreenPoint(player_->transform()->position()));
    }
}

void Mode2Manager::Update() {
    if (duplicate_) return;
    // The HUD is refreshed before the early return below, so it stays right while the menu is open
    // and after game over.
    if (services_.hud) services_.hud->SetRoundText(Text(RoundText(round_)));
    if (IsAdaptive()) services_.adaptivity->ToggleGraphActivation();
    if (services_.hud) {
        services_.hud->ShowReplayText(IsReplayRunning() && !done_);
        services_.hud->ShowTimer(!IsReplayRunning() && !done_);
    }
    // While the menu is open both the round timer and the replay stand still.
    if (done_ || !IsGamePlaying()) return;

    if (IsReplayRunning()) {
        // Submit skips the replay, and the return below keeps the same press from also throwing in
        // the next round.
        if (services_.input && services_.input->SubmitDown()) {
            FinishReplay();
        } else {
            replayTimeRemaining_ -= Engine::Time::deltaTime();
            if (replayTimeRemaining_ <= 0.0f) FinishReplay();
        }
        return;
    }

    if (!IsXyz()) FollowAim();

    if (roundOver_) {
        // Judged only after the replay, so the deciding shot is still shown. A campaign run ends
        // when its score is reached or the lives are gone, any other run only when the lives are
        // gone.
        if ((runData_->isCampaignLevel && hits_ >= runData_->scoreToReach) || lives_ <= 0) {
            done_ = true;
            if (services_.hud) {
                services_.hud->ShowReplayText(false);
                services_.hud->ShowTimer(false);
            }
            GameOver();
        } else {
            PrepareNextRound(-1);
            roundOver_ = false;
        }
        // Aiming and the countdown begin in the next frame, once the new board is in place.
        return;
    }

    // Written as a negation so that NaN also ends the round. Time is tested before the selection,
    // so a click in the frame that finds the timer at zero comes too late.
    if (!(timeRemaining_ > 0.0f)) {
        // Nothing is thrown: the player is told why the round is lost.
        if (services_.hud) services_.hud->ShowNotice(Text({"game_TimesUp", {}}));
        EndPlayState(false, false);
    } else if (SelectionThisFrame()) {
        IsSelectionButtonClicked = false;
        EndPlayState(DetermineRoundResult());
    } else {
        float next = timeRemaining_ - Engine::Time::deltaTime();
        // A timer at 0.01 with a frame of 0.016 seconds shows 0 here, and the next playing frame
        // ends the round.
        if (next < 0.0f) next = 0.0f;
        TimeRemaining(next);
    }
}

// Scores the round and starts its replay. With thrown false no dart flies, but the aim point is
// still kept as the shot position and drawn.
void Mode2Manager::EndPlayState(bool won, bool thrown) {
    glm::vec3 target(0.0f);
    if (!IsXyz()) {
        target = AimPoint();
        if (dart_ && thrown) dart_->ShootDart(target);
        shotPosition_ = target;
    }
    TimeRemaining(schedule_.maxTime);
    if (won) {
        hits_ += 1;
        if (services_.audio) services_.audio->PlaySound("win");
    } else {
        Lives(lives_ - 1);
        livesLost_ += 1;
        if (services_.audio) services_.audio->PlaySound("lose");
    }
    if (IsAdaptive()) {
        // Reported before the replay, so the service has this answer when PrepareNextRound asks
        // for the next item.
        services_.adaptivity->SetItemOutcome(kAbility, won ? AnswerState::Success : AnswerState::Failed);
        if (posRecord_) {
            posRecord_->SpecialDataDescriptor = "dartShot";
            services_.adaptivity->LogRecord(
                kAbility, posRecord_->LogPositions(shotPosition_, currentStage_->GoalPosition(), true));
        }
    }
    // The running replay is what leads on: when it ends, FinishReplay sets roundOver_.
    replayTimeRemaining_ = kReplaySeconds;
    if (!IsXyz() && meshDrawer_) {
        // The stage's own board: in adaptive runs it differs from the fixed-play counts.
        meshDrawer_->DrawLineGoal(currentStage_->Radius(), currentStage_->Pieces(), currentStage_->Rings(),
                                  currentStage_->Degree(), currentStage_->CurrentRing(), target);
    }
}

void Mode2Manager::GameOver() {
    constexpr float kNone = -std::numeric_limits<float>::infinity();
    // Both high scores are read before SendResult below; otherwise this run could be compared with
    // itself. Without a results service minus infinity stands for no earlier score.
    const float personalBest = services_.results ? services_.results->GetHighScoreForCurrentProfile(*runData_) : kNone;
    const float best = services_.results ? services_.results->GetHighScore(*runData_) : kNone;
    if (IsAdaptive()) {
        services_.adaptivity->FinishSession(kAbility);
        if (services_.results) {
            services_.results->CheckAchievementsForGame(AchievementType::Dart, static_cast<float>(hits_));
        }
    }
    // The record has to hold the final hits, rounds and lost lives before it is sent.
    runData_->SetValues(hits_, round_, livesLost_);
    if (services_.results) services_.results->SendResult(*runData_);

    const ResultLine line =
        ChooseResultLine(runData_->isCampaignLevel, hits_, runData_->scoreToReach, personalBest, best);
    // The first call fetches the callback stored in the record and the second runs it, before the
    // menu announces game over.
    if (line.kind == ResultKind::CampaignCompleted) runData_->OnCampaignLevelCompleted()();
    if (services_.menu) {
        // The chosen result line is looked up first and then placed into the hits text, so the
        // menu receives finished strings.
        services_.menu->DeclareGameOver(Text(GameOverTitle()), Text(HitsText(hits_, Text(line.text))),
                                        line.restartOverride);
    }
}

}  // namespace Spatium
