#pragma once
// One task of the dart game: a round board of equal pieces and rings with one goal cell. As a stage
// of the adaptivity engine it offers one item of the ability DARTBOARD2D_XY.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "adaptivity/IAdaptivityStage.h"

namespace Engine {
class Random;
}

namespace Spatium {

class Dartboard2D : public Tarvex::IAdaptivityStage {
public:
    static constexpr const char* kStageIdPrefix = "dartboard";

    // A degree outside [0, 359] and a ring below 0 or above rings are replaced by random values
    // (drawn from random, the shared source when none is given); the task identifier keeps the
    // values passed in. Raises std::invalid_argument for fewer than one piece or ring.
    Dartboard2D(float degree, std::int32_t rings, std::int32_t pieces, float radius, std::int32_t currentRing,
                Engine::Random* random = nullptr);

    float Radius() const { return radius; }
    std::int32_t Pieces() const { return pieces; }
    std::int32_t Rings() const { return rings; }
    std::int32_t CurrentRing() const { return currentRing; }
    float Degree() const { return degree; }
    const Tarvex::ItemList& Items() const { return items; }

    float Tolerance() const { return tolerance; }
    void Tolerance(float value) { tolerance = value; }
    glm::vec3 GoalPosition() const { return goalPosition; }
    void GoalPosition(const glm::vec3& value) { goalPosition = value; }

    // Set once: later writes are ignored.
    const std::string& TaskId() const { return taskId; }
    void TaskId(std::string value);
    std::int32_t PoolIdx() const { return poolIdx; }
    void PoolIdx(std::int32_t value) override;

    const std::string& Guid() const { return guid; }
    void Guid(std::string value) { guid = std::move(value); }

    // One item for DARTBOARD2D_XY, made on the first call and returned by every later one. Empty
    // functions fall back to DartItemFunctions. Other abilities raise NotImplementedError.
    const Tarvex::ItemList& GenItems(Tarvex::AbilityType ability, const ParameterFunc& difficultyFunc,
                                     const ParameterFunc& discriminationFunc,
                                     const ParameterFunc& guessingProbFunc) override;
    // Dart items are never re-parameterised: always raises NotImplementedError.
    void UpdateItemParameter(Tarvex::AbilityType ability) override;

    // The item's task identifier: the stage's plus the goal point.
    std::string CreateTaskId() const;
    // [pieces, rings, goal x, goal y, degree].
    std::vector<float> ParameterList() const;

private:
    float radius = 5.0f;
    std::int32_t pieces = 3;
    std::int32_t rings = 1;
    std::int32_t currentRing = 0;
    float degree = 0.0f;
    glm::vec3 goalPosition{0.0f};
    Tarvex::ItemList items;
    std::map<Tarvex::AbilityType, bool> wereItemsGenerated;
    std::string taskId;
    std::int32_t poolIdx = -1;
    std::string guid;
    float tolerance = 0.0f;
};

// The stage's task identifier from the constructor's arguments as passed in.
std::string DartboardTaskId(float degree, std::int32_t pieces, std::int32_t rings, float radius,
                            std::int32_t currentRing);

}  // namespace Spatium
