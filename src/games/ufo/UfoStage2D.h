#pragma once
// The one stage of a UFO session: the city layout (block and border positions), the colour mix of
// the crowd, and the people as items with their spawn positions and distance-hiding thresholds.
// Item difficulties depend on where the UFO is, so the stage recomputes them before every choice.
//
// Recomputed difficulties stay on the session's scale: the stage maps raw difficulties into 1..10
// with the raw range of its first computation (clamped at the ends), so the pool the session
// normalised at its start and the values recomputed later are one scale. Without this, raw
// values (up to about 14) would sit beside the pool's 1..10, and the session's own
// renormalisation would raise for a value outside its first range.
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "adaptivity/IAdaptivityStage.h"
#include "games/ufo/AdaptivityHuman.h"

namespace Spatium {

class UfoStage2D : public Tarvex::IAdaptivityStage {
public:
    enum class Ufo2DStageParamIndices : std::int32_t {
        HUMAN_COUNT = 0,
        X_DISTANCE = 1,
        Z_DISTANCE = 2,
        DEGREE = 3,
        BLOCKS = 4,
        HUMAN_SPEED = 5,
        COLOR_RATIO = 6,
        HIDE_DISTANCE_TEXT = 7,
        HUMAN_DISTANCE = 8,
    };
    static constexpr float HumanSpeed = 2.0f;
    static constexpr float kLowerBound = 1.0f;
    static constexpr float kUpperBound = 10.0f;

    struct EnvironmentTile {
        glm::vec3 position;
        float rotationY;
    };
    using MeshPtr = std::shared_ptr<Engine::Mesh>;

    UfoStage2D(std::int32_t red, std::int32_t yellow, std::int32_t green, std::int32_t darkBlue,
               std::int32_t lightBlue, float textMaxDistance, float textStepDistance, float textMinDistance);

    // Fills the colour table by the meshes' names ("Human_001" red ... "Human_005" dark blue);
    // others are ignored. Raises std::invalid_argument for a second mesh of one colour.
    void AddMeshes(const std::vector<MeshPtr>& meshes);

    void PoolIdx(std::int32_t poolIdx) override;
    std::int32_t PoolIdx() const { return poolIdx; }
    // Generates the people once (later calls return the kept list). Raises NotImplementedError
    // for an ability other than the three UFO abilities.
    const Tarvex::ItemList& GenItems(Tarvex::AbilityType a, const ParameterFunc& difficultyFunc,
                                     const ParameterFunc& discriminationFunc,
                                     const ParameterFunc& guessingProbFunc) override;
    // New parameters for the people not yet answered, from the UFO's present position.
    void UpdateItemParameter(Tarvex::AbilityType a) override;
    Tarvex::ItemList CalculateItemParametersUfo2D(const ParameterFunc& difficultyFunc,
                                                  const ParameterFunc& discriminationFunc,
                                                  const ParameterFunc& guessingProbFunc);
    std::string CreateTaskId(std::int32_t suffix) const;

    // Colours with a count above 0.
    std::int32_t HumanColors() const;
    const std::string& TaskId() const { return taskId; }
    void TaskId(std::string value);
    const std::string& Guid() const { return guid; }
    void Guid(std::string value) { guid = std::move(value); }
    const Tarvex::ItemList& Items() const { return items; }
    HumanPtr Human(std::size_t index) const { return std::static_pointer_cast<AdaptivityHuman>(items.at(index)); }
    const std::vector<std::pair<AdaptivityHuman::HumanColors, std::int32_t>>& ColorDistribution() const {
        return colorDistribution;
    }
    void ColorDistribution(std::vector<std::pair<AdaptivityHuman::HumanColors, std::int32_t>> value);
    std::int32_t Seed() const { return seed; }
    void Seed(std::int32_t value) { seed = value; }
    const std::array<EnvironmentTile, 16>& CityEnvironmentPositions() const { return cityEnvironmentPositions; }
    void CityEnvironmentPositions(const std::array<EnvironmentTile, 16>& value) { cityEnvironmentPositions = value; }
    const std::array<glm::vec3, 9>& CityBlockPositions() const { return cityBlockPositions; }
    void CityBlockPositions(const std::array<glm::vec3, 9>& value) { cityBlockPositions = value; }
    float HideDistanceTextMaxDistance() const { return hideDistanceTextMaxDistance; }
    float HideDistanceTextMinDistance() const { return hideDistanceTextMinDistance; }
    float HideDistanceTextStepDistance() const { return hideDistanceTextStepDistance; }
    std::int32_t HumanCount() const { return humanCount; }
    const std::map<AdaptivityHuman::HumanColors, MeshPtr>& MeshesForColor() const { return meshesForColor; }
    // The raw difficulties' range that maps onto 1..10 (set by the first computation).
    std::pair<float, float> RawDifficultyRange() const { return rawRange; }
    // The UFO's position used for distances; none: the object tagged "Player" (or the origin).
    void PlayerPositionOverride(std::optional<glm::vec3> position) { playerOverride = position; }

    static const std::array<EnvironmentTile, 16>& DefaultEnvironmentPositions();
    static const std::array<glm::vec3, 9>& DefaultBlockPositions();
    // "Human_001" -> RED and so on; none for other names.
    static std::optional<AdaptivityHuman::HumanColors> ColorOfMeshName(const std::string& name);

private:
    float Normalised(float raw) const;

    Tarvex::ItemList items;
    std::vector<std::pair<AdaptivityHuman::HumanColors, std::int32_t>> colorDistribution;
    std::string taskId;
    std::int32_t poolIdx = -1;
    std::map<AdaptivityHuman::HumanColors, MeshPtr> meshesForColor;
    std::string guid;
    std::array<EnvironmentTile, 16> cityEnvironmentPositions;
    std::array<glm::vec3, 9> cityBlockPositions;
    ParameterFunc difficultyFuncUfo2D, discriminationFuncUfo2D, guessingProbFuncUfo2D;
    std::int32_t humanCount = 60;
    std::int32_t seed = 0;
    std::vector<MeshPtr> meshes;
    float hideDistanceTextMaxDistance = 0.0f;
    float hideDistanceTextMinDistance = 0.0f;
    float hideDistanceTextStepDistance = 0.0f;
    std::string stageIdprefix = "ufostage";
    std::pair<float, float> rawRange{0.0f, 0.0f};
    bool rawRangeSet = false;
    std::optional<glm::vec3> playerOverride;
};

}  // namespace Spatium
