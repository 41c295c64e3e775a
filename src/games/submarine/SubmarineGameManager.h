#pragma once
// Runs one game of the submarine: the course of checkpoints in the dark, found by the position
// sound; a limited light that stops the submarine and shows the world; lives lost by leaving the
// active reference area or touching an obstacle; the time needed as the score. In an adaptive
// run every checkpoint after the reached one is placed by the next item of the session.
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "adaptivity/AbilityType.h"
#include "adaptivity/persistence/AdditionalDataRecord.h"
#include "core/rundata/AxisType.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Random.h"
#include "games/submarine/SubmarineServices.h"

namespace Engine {
class Camera;
class Material;
}  // namespace Engine

namespace Spatium {

class AdaptivityCheckpoint;
class Background;
class CustomizableCamera;
class StageGeneratorSub;
class SubmarineGameRunData;
class SubmarineLights;
class SubmarineNotification;
class Trackable;
class ZoomCamera2D;

enum class SubmarineNoficationEvent : std::int32_t { NotMoving = 0, Moving = 1, ReachedCheckpoint = 2, LostLife = 3, LightsOn = 4 };

// Layers of the dark world: without light the camera shows only these two.
inline constexpr int kLayerVisibleOnlyWithoutLight = 8;
inline constexpr int kLayerPlayer = 9;

class SubmarineGameManager : public Engine::Component {
public:
    static constexpr const char* kRandomLevelKey = "submarineGameManager_RandomLevel";
    static constexpr float kCheckpointPause = 1.0f;
    static constexpr float kZoomLit = -22.0f;
    static constexpr float kZoomDark = -5.0f;

    // run: the record the menus chose; none plays the default record (XY, 5 lives, 10 s light,
    // a random level). sceneAxisType: XYZ in the 3D scene, any plane axis set in the plane scene.
    SubmarineGameManager(SubmarineServices services, std::shared_ptr<SubmarineGameRunData> run,
                         AxisType sceneAxisType);
    ~SubmarineGameManager() override;

    static SubmarineGameManager* Instance();

    // Scene parts, set by the scene before the first frame.
    Engine::Handle<Engine::GameObject> player;
    Engine::Handle<Engine::GameObject> spawn;
    Engine::Handle<Engine::Camera> playerCamera;
    Engine::Handle<ZoomCamera2D> zoomCamera;
    Engine::Handle<CustomizableCamera> customCamera;
    Engine::Handle<SubmarineLights> submarineLights;
    Engine::Handle<SubmarineNotification> submarineNotification;
    std::shared_ptr<Engine::Material> greenMat;
    glm::vec4 normalSky{0.05f, 0.2f, 0.3f, 1.0f};
    glm::vec4 darkerSky{0.0f, 0.01f, 0.03f, 1.0f};
    bool debug = false;
    // Held while the game runs: the axis label follows a change of language.
    Engine::Subscription languageChanged;

    // --- Used by the scene pieces ---
    virtual void LookAtTargetInit();
    virtual void ToggleCameraInit();
    bool CheckIfNextTarget(std::int32_t number);
    void LoseLife();
    void ChangeSubmarineNotificationMaterial(SubmarineNoficationEvent event);

    AxisType GetAxisType() const { return axisType_; }
    // Raises std::invalid_argument outside XY..XYZ.
    void SetAxisType(AxisType value);
    // Writes the axis set's name in the current language to the HUD.
    void ShowAxisName();
    Tarvex::AbilityType AbilityType() const { return abilityType_; }
    bool IsLightOn() const { return isLightOn_; }
    void SetLightOn(bool on);
    bool IsUsingCamera() const { return isUsingCamera_; }
    bool WaitAfterCheckpoint() const { return waitAfterCheckpoint_ > 0.0f; }
    bool Debug() const { return debug; }
    bool Done() const { return done_; }
    std::int32_t NextTarget() const { return nextTarget_; }
    std::int32_t CheckpointsReached() const { return checkpointsReached_; }
    const std::vector<Engine::Handle<Trackable>>& Checkpoints() const { return checkpoints_; }
    Background* Reference() const;
    std::int32_t LivesLeft() const { return livesLeft_; }
    void SetLivesLeft(std::int32_t value);
    std::int32_t LivesLost() const { return livesLost_; }
    float TimeNeeded() const { return timeNeeded_; }
    float CameraChargeLeft() const { return cameraChargeLeft_; }
    void SetCameraChargeLeft(float value);
    bool IsAdaptivityActive() const;
    const SubmarineGameRunData& RunData() const { return *runData_; }
    bool IsGamePlaying() const;
    Engine::GameObject* Level() const { return level_.Get(); }
    // Whether any picture of the object shows (the manager hides and shows pictures, not objects).
    static bool IsShown(const Engine::GameObject& object);
    // The catch volume's radius of a checkpoint (plane or 3D).
    static void SetCatchRadius(Trackable& checkpoint, float radius);

    // The random source of the random course and of the item denial (fixed for tests).
    void SetRandomSeed(std::uint32_t seed) { random_.InitState(seed); }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The level: the hand-made one at the record's path, or a random course.
    virtual Engine::GameObject* SetupLevel();
    Engine::GameObject* GenerateLevel();
    // Collects, checks, sorts and renumbers the checkpoints; raises std::runtime_error for
    // duplicate numbers or none.
    void SetupLevelAndCheckpoints();
    std::shared_ptr<AdaptivityCheckpoint> NextAdaptivityCheckpoint();

protected:
    virtual void SetupRunData();
    void Win();
    void Lose();
    void LogPosRecord(const std::string& reason);
    std::string Text(const std::string& key, const std::vector<std::string>& replacements = {}) const;
    float RandomOffsetValue(float referenceSize);
    void SendSonification();
    void UpdateCounter();
    void ShowReference(Background* area, bool shown);
    void AdvanceLightChange();

    bool duplicate_ = false;
    SubmarineServices services_;
    std::shared_ptr<SubmarineGameRunData> runToLoad_;
    std::shared_ptr<SubmarineGameRunData> runData_;
    AxisType axisType_;
    Tarvex::AbilityType abilityType_ = Tarvex::AbilityType::SUBMARINE_MODE2D_XY;
    std::unique_ptr<StageGeneratorSub> gen_;
    std::optional<Tarvex::Persistence::AdditionalDataRecord> posRecord_;
    bool itemAlreadyAnswered_ = false;
    std::vector<Engine::Handle<Trackable>> checkpoints_;
    Engine::Handle<Background> reference_;
    Engine::Handle<Engine::GameObject> level_;
    Engine::Random random_;

    std::int32_t nextTarget_ = 0;
    std::int32_t checkpointsReached_ = 0;
    std::int32_t livesLeft_ = 5;
    std::int32_t livesLost_ = 0;
    float timeNeeded_ = 0.0f;
    float cameraChargeLeft_ = 0.0f;
    bool isLightOn_ = false;
    bool isUsingCamera_ = false;
    float waitAfterCheckpoint_ = 0.0f;
    bool done_ = false;
    // The running light change: the zoom or view turn to wait for, and what follows it.
    enum class LightChange { None, ZoomingOut, ZoomingIn, ResettingView };
    LightChange lightChange_ = LightChange::None;
    bool resetRequested_ = false;
    std::uint64_t lastLossFrame_ = std::numeric_limits<std::uint64_t>::max();
};

}  // namespace Spatium
