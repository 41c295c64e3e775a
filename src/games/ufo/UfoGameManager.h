#pragma once
// Runs one UFO game: builds the city, the crowd and the traffic, chooses the wanted person (the
// session's item in adaptive play, at random otherwise), counts the countdown down, shows the
// distance to the wanted person, and judges every catch the beam reports. At game over the result
// goes into the run record (UfoRunData, read and written directly) and to the profile store.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "adaptivity/persistence/AdditionalDataRecord.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Random.h"
#include "games/common/GameServices.h"
#include "games/ufo/AdaptivityHuman.h"

namespace Spatium {

class CarSpawn;
class CityBuilder;
class HumanSpawn;
class RiriZiziredizuRodaruz;
class UfoHud;
class UfoNotification;
class UfoRunData;
class UfoStage2D;

class UfoGameManager : public Engine::Component {
public:
    static constexpr float DefaultHumanLoggingRadius = 2.5f;
    static constexpr float kTimeReward = 10.0f;
    static constexpr float kItemTimeThreshold = 30.0f;
    static constexpr float kHiddenDistanceWithoutAdaptivity = 3.0f;

    // The profile store's side of a run; each defaults to PersistenceManager (none: no store).
    struct Scores {
        std::function<float(const UfoRunData&)> personalBest;
        std::function<float(const UfoRunData&)> overallBest;
        std::function<void(std::int32_t)> checkAchievements;
        std::function<void(UfoRunData&)> sendResult;
    };
    using TextLookup = std::function<std::string(const std::string& key, const std::vector<std::string>& replaces)>;

    // runToLoad: the record the menus chose; none plays a new record with the defaults.
    explicit UfoGameManager(std::shared_ptr<UfoRunData> runToLoad);

    static UfoGameManager* Instance();

    Engine::GameObject* WantedHuman() const { return wantedHuman_.Get(); }
    // A person was pulled into the UFO (the beam calls it).
    void CatchHuman(Engine::GameObject* human, bool ignoreFailedHumans);
    // Ends the run; runs once, whatever calls it again.
    void GameOver();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Scene links (any may be none).
    Engine::Handle<HumanSpawn> humanSpawn;
    Engine::Handle<CityBuilder> cityBuilder;
    Engine::Handle<CarSpawn> carSpawn;
    Engine::Handle<UfoNotification> notification;
    Engine::Handle<Engine::GameObject> groundPoint;  // on the ground under the UFO
    Engine::Handle<Engine::GameObject> beam;         // moved away for 2 s after a correct catch
    std::shared_ptr<UfoHud> hud;
    std::shared_ptr<IGameMenu> menu;  // none: always playing
    RiriZiziredizuRodaruz* adaptivity = nullptr;  // none: the shared manager
    Scores scores;
    TextLookup texts;  // none: the language helper (a missing text shows its key)
    // Renders the wanted picture; none: the model-preview renderer at 64 x 64.
    std::function<void(Engine::GameObject&)> renderWanted;

    // State, for the HUD, the bot's tests and the scene's other parts.
    const std::shared_ptr<UfoRunData>& RunData() const { return runData_; }
    std::int32_t Seed() const { return seed_; }
    std::int32_t CaughtHumans() const { return caughtHumans_; }
    std::int32_t WrongHumans() const { return wrongHumans_; }
    float PlayTime() const { return playTime_; }
    float ItemTimePassed() const { return itemTimePassed_; }
    float Distance() const { return distance_; }
    bool IsOver() const { return over_; }
    bool IsAdaptive() const;
    bool IsGamePlaying() const;
    const std::shared_ptr<UfoStage2D>& CurrentStage() const { return currentStage_; }
    const std::vector<Engine::Handle<Engine::GameObject>>& HumanList() const { return humanList_; }
    // The distance display's text as last shown.
    const std::string& DistanceText() const { return distanceText_; }
    // Outcomes reported to the session, in order (for the record of a run).
    const std::vector<Tarvex::AnswerState>& ReportedOutcomes() const { return outcomes_; }
    // Seconds since the wanted person was chosen (a test sets the clock to a boundary).
    void SetItemTimePassed(float seconds) { itemTimePassed_ = seconds; }

    // (x, 0, z) turned by -30 degrees about the vertical axis and kept in the box of half size
    // `half` (the turn would reach sqrt(2) cos 15 = 1.37 times the box at its corners).
    static glm::vec3 SonifiedPosition(const glm::vec3& position, const glm::vec3& half);

private:
    RiriZiziredizuRodaruz& Adaptivity() const;
    std::string Text(const std::string& key, const std::vector<std::string>& replaces = {}) const;
    bool CountdownStep();
    void UpdateDistance();
    void Sonify();
    void PickAdaptivityHuman();
    void PickRandomHuman();
    void RenderWantedPicture();
    void LogHumansNearUfo();
    void LogRecord(const std::string& descriptor, HumanColors color, const glm::vec3& target);
    void Report(Tarvex::AnswerState outcome);
    HumanPtr ItemOf(Engine::GameObject* human) const;
    glm::vec3 PlayerPosition() const;
    void RemoveFromHumanList(Engine::GameObject* human);
    void CollectHumans();

    std::shared_ptr<UfoRunData> runToLoad_;
    std::shared_ptr<UfoRunData> runData_;
    std::shared_ptr<UfoStage2D> currentStage_;
    std::vector<Engine::Handle<Engine::GameObject>> humanList_;
    Engine::Handle<Engine::GameObject> wantedHuman_;
    Engine::Handle<Engine::GameObject> player_;
    Engine::Handle<Engine::GameObject> reference_;
    std::optional<Tarvex::Persistence::AdditionalDataRecord> posRecord_;
    std::vector<Tarvex::AnswerState> outcomes_;
    Engine::Random random_;
    std::int32_t seed_ = 0;
    std::int32_t caughtHumans_ = 0;
    std::int32_t wrongHumans_ = 0;
    float distance_ = 0.0f;
    float playTime_ = 0.0f;
    float itemTimePassed_ = 0.0f;
    bool adaptivityHumanFailed_ = false;
    float timeToDisplayTimeReward_ = 0.0f;
    float beamAwaySeconds_ = 0.0f;
    bool over_ = false;
    bool duplicate_ = false;
    std::string distanceText_;
};

}  // namespace Spatium
