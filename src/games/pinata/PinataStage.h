#pragma once
// One pinata task: a target on one axis (-1..1) and the half-width accepted around it. It offers
// one item per pinata ability; item windows of earlier sessions find it again by its task id.
#include <cstdint>
#include <map>
#include <string>

#include "adaptivity/IAdaptivityStage.h"
#include "audio/AxisType.h"

namespace Spatium {

class PinataStage : public Tarvex::IAdaptivityStage {
public:
    // randomTarget: a uniformly random target in [-1, 1] is kept instead of targetValue; the task
    // id is still built from targetValue.
    PinataStage(AxisType axisType, float tolerance, float targetValue, bool randomTarget = false);

    const std::string& TaskId() const { return taskId; }
    // Only the first value is kept (the id is set at construction).
    void TaskId(const std::string& value);
    std::int32_t PoolIdx() const { return poolIdx; }
    void PoolIdx(std::int32_t value) override;
    const std::string& Guid() const { return guid; }
    void Guid(std::string value) { guid = std::move(value); }

    const Tarvex::ItemList& GenItems(Tarvex::AbilityType ability, const ParameterFunc& difficultyFunc,
                                     const ParameterFunc& discriminationFunc,
                                     const ParameterFunc& guessingProbFunc) override;
    // The item's id: the task id followed by "_item".
    std::string CreateTaskId() const { return taskId + "_item"; }
    // The game never re-parameterises its items: NotImplementedError.
    void UpdateItemParameter(Tarvex::AbilityType ability) override;

    float TargetValue() const { return targetValue; }
    AxisType GetAxisType() const { return axisType; }
    float Tolerance() const { return tolerance; }
    const Tarvex::ItemList& Items() const { return items; }

    // The item's raw difficulty: 2 |target| + the axis base (X 20, Y 30, Z 40) + 78 (1 - tolerance).
    static float Difficulty(AxisType axis, float tolerance, float target);

private:
    Tarvex::ItemList items;
    std::string stageIdprefix = "pinatastage";
    std::string taskId;
    std::int32_t poolIdx = -1;
    std::map<Tarvex::AbilityType, bool> wereItemsGenerated;
    std::string guid;
    float targetValue = 0.0f;
    AxisType axisType = AxisType::X;
    float tolerance = 0.0f;
};

}  // namespace Spatium
