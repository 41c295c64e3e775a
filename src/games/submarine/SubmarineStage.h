#pragma once
// The single stage of a submarine session: the whole grid of possible checkpoints (offsets from
// the previous checkpoint, with a catch radius) as items of the abilities SUBMARINE_MODE2D_XY ..
// SUBMARINE_MODE3D_XYZ, their item functions and the generator of the session's stage pool.
#include <cstdint>
#include <string>
#include <vector>

#include "adaptivity/AdaptivityItem.h"
#include "adaptivity/IAdaptivityStage.h"
#include "adaptivity/IStageGenerator.h"
#include "core/rundata/AxisType.h"

namespace Spatium {

class AdaptivityCheckpoint : public Tarvex::AdaptivityItem {
public:
    AdaptivityCheckpoint(float x, float y, float z, float radius) : x_(x), y_(y), z_(z), radius_(radius) {}
    float ItemXCoord() const { return x_; }
    float ItemYCoord() const { return y_; }
    float ItemZCoord() const { return z_; }
    float SizeOfRadius() const { return radius_; }

private:
    float x_, y_, z_, radius_;
};

struct SubItemFunctions {
    enum class ParamIndexes : std::int32_t { SLICE_COUNT = 0, X = 1, Y = 2, Z = 3, RADIUSSIZE = 4 };

    // How many of x, y, z are not 0.
    static int Dimensionality(const std::vector<float>& p);
    static float Difficulty(const std::vector<float>& p);
    static float GuessingProbability(const std::vector<float>& p);
    static float DiscriminationFunction(const std::vector<float>& p);
};

class SubmarineStage : public Tarvex::IAdaptivityStage {
public:
    static constexpr const char* kStageIdPrefix = "submarinestage";

    // Raises std::invalid_argument for an axis set other than XY, XZ, ZY and XYZ.
    SubmarineStage(float referenceSize, AxisType axisType);

    float ReferenceSize() const { return referenceSize; }
    std::int32_t SliceCount() const { return sliceCount; }
    AxisType GetAxisType() const { return axisType; }
    bool Is3D() const { return is3D; }
    const Tarvex::ItemList& Items() const { return items; }
    const std::string& Guid() const { return guid; }
    void Guid(std::string value) { guid = std::move(value); }
    const std::string& TaskId() const { return taskId; }
    void TaskId(std::string value) { taskId = std::move(value); }
    std::int32_t PoolIdx() const { return poolIdx; }
    void PoolIdx(std::int32_t value) override;

    // The checkpoint grid, made on the first call (the stage's own axis set decides plane or
    // space); abilities other than the four submarine ones raise std::invalid_argument.
    const Tarvex::ItemList& GenItems(Tarvex::AbilityType ability, const ParameterFunc& difficultyFunc,
                                     const ParameterFunc& discriminationFunc,
                                     const ParameterFunc& guessingProbFunc) override;
    // Checkpoints are never re-parameterised: always raises InvalidOperationError.
    void UpdateItemParameter(Tarvex::AbilityType ability) override;

    std::shared_ptr<AdaptivityCheckpoint> InitCheckpoint(const ParameterFunc& difficultyFunc,
                                                         const ParameterFunc& discriminationFunc,
                                                         const ParameterFunc& guessingProbFunc, float x, float y,
                                                         float z, float radius, float negativeLimit,
                                                         float positiveLimit, float sliceSize);

private:
    float referenceSize;
    AxisType axisType;
    bool is3D;
    Tarvex::ItemList items;
    std::int32_t sliceCount = 10;
    std::int32_t poolIdx = -1;
    std::string taskId;
    std::string guid;
};

// The checkpoint behind an item of a submarine stage, or none for any other item (the items'
// class has no virtual members to ask, but their stage does).
std::shared_ptr<AdaptivityCheckpoint> AsCheckpoint(const Tarvex::ItemPtr& item);

// One session's pool: a single stage, made on the first call and handed out again later.
class StageGeneratorSub : public Tarvex::IStageGenerator {
public:
    StageGeneratorSub(float referenceSize, AxisType axisType) : referenceSize_(referenceSize), axisType_(axisType) {}
    Tarvex::StageList GenerateStages() override;

private:
    float referenceSize_;
    AxisType axisType_;
    Tarvex::StageList stages_;
};

}  // namespace Spatium
