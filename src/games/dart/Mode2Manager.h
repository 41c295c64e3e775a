#pragma once
// Runs one game of darts: round after round a goal cell on the board, aiming with the pointer, the
// shot judged, the result shown for a few seconds; at the end the result is stored and the game-over
// screen shown. Adaptive runs take every round from the estimation session of DARTBOARD2D_XY;
// other runs grow the board at fixed round counts while the round time shrinks.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "adaptivity/persistence/AdditionalDataRecord.h"
#include "core/rundata/GM2RunData.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Random.h"
#include "games/dart/DartServices.h"
#include "games/dart/Dartboard2D.h"
#include "games/dart/DifficultySchedule.h"

namespace Spatium {

class DartController;
class DrawMeshes;

class Mode2Manager : public Engine::Component {
public:
    static constexpr float kReplaySeconds = 3.0f;
    // Both variants sonify positions in the whole reference box.
    static constexpr AxisType kSonificationAxes = AxisType::XYZ;

    // runToLoad: the record the menus chose (the game manager's); the game writes its result into it
    // and hands it to the store. None plays a default run.
    Mode2Manager(DartServices services, std::shared_ptr<GM2RunData> runToLoad);

    static Mode2Manager* Instance();

    // The 3D select button: a selection on the next frame while input is accepted and the game plays.
    virtual void SelectionButtonClicked();
    // Ends the replay: the next frame prepares the next round or ends the game.
    virtual void FinishReplay();
    // A negative fixedAlpha draws the goal's angle at random (non-adaptive runs).
    virtual void PrepareNextRound(int fixedAlpha);
    void Awake() override;
    // 0: the pointer's point, 1: the aim marker's; valid inside the board. Other modes raise
    // std::invalid_argument.
    virtual bool PositionValid(int mode);
    virtual bool DetermineRoundResult();
    virtual bool CheckIncreasedDifficulty();
    virtual void LoadDifficulty();
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Read access for the scene's other parts.
    bool IsXyz() const { return runData_->axisType == AxisType::XYZ; }
    bool IsReplayRunning() const { return replayTimeRemaining_ > 0.0f; }
    float ReplayTimeRemaining() const { return replayTimeRemaining_; }
    glm::vec3 GoalPosition() const { return goalPosition_; }
    glm::vec3 ReferenceSize() const { return referenceSize; }
    std::int32_t Round() const { return round_; }
    float TimeRemaining() const { return timeRemaining_; }
    // Sets the timer's fill and text too.
    void TimeRemaining(float value);
    std::int32_t Lives() const { return lives_; }
    void Lives(std::int32_t value);
    std::int32_t MaxLives() const { return maxLives_; }
    // Setting the default lives resets the current ones.
    void MaxLives(std::int32_t value);
    float MaxTime() const { return schedule_.maxTime; }
    const GM2RunData& RunData() const { return *runData_; }
    std::int32_t Hits() const { return hits_; }
    std::int32_t LivesLost() const { return livesLost_; }
    bool Done() const { return done_; }
    bool RoundOver() const { return roundOver_; }
    // The 3D variant has no items, so its runs are never adaptive.
    virtual bool IsAdaptive() const;
    const std::shared_ptr<Dartboard2D>& CurrentStage() const { return currentStage_; }
    const DifficultySchedule& Schedule() const { return schedule_; }
    glm::vec3 ShotPosition() const { return shotPosition_; }
    const DartServices& Services() const { return services_; }
    bool IsGamePlaying() const;

    // The random source of goal angles, rings and cubes (a fixed seed makes a run reproducible).
    void SetRandomSeed(std::uint32_t seed) { random_.InitState(seed); }

    glm::vec3 referenceSize{10.0f, 10.0f, 10.0f};
    bool AcceptSelectionInput = true;
    bool IsSelectionButtonClicked = false;
    float radius = 5.0f;

protected:
    // Whether the player selected this frame (2D: a press on the board).
    virtual bool SelectionThisFrame();
    // thrown: false when the time ran out (no dart flies).
    void EndPlayState(bool won, bool thrown = true);
    // 2D: the dart follows the pointer, or the marker that keys and sticks move.
    void FollowAim();
    void GameOver();
    std::string Text(const TextRequest& request) const;
    // The pointer's world point, or the aim marker's position without pointer aiming.
    glm::vec3 AimPoint();
    // The record set up at creation; both variants call it.
    void SetUpRunRecord();
    bool duplicate_ = false;

    DartServices services_;
    std::shared_ptr<GM2RunData> runToLoad_;
    std::shared_ptr<GM2RunData> runData_;
    DifficultySchedule schedule_;
    std::shared_ptr<Dartboard2D> currentStage_;
    std::optional<Tarvex::Persistence::AdditionalDataRecord> posRecord_;
    Engine::Handle<Engine::GameObject> player_;
    Engine::Handle<DartController> dart_;
    Engine::Handle<DrawMeshes> meshDrawer_;
    Engine::Random random_;

    std::int32_t round_ = 0;
    std::int32_t hits_ = 0;
    std::int32_t livesLost_ = 0;
    std::int32_t lives_ = 5;
    std::int32_t maxLives_ = 5;
    float timeRemaining_ = 0.0f;
    float replayTimeRemaining_ = 0.0f;
    bool roundOver_ = false;
    bool done_ = false;
    bool playingWithMouse_ = true;  // 2D: aiming with the pointer, not the marker
    glm::vec3 shotPosition_{0.0f};
    glm::vec3 goalPosition_{0.0f};
};

}  // namespace Spatium
