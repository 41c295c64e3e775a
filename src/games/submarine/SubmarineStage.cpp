/*
 * Generates the pool of checkpoints from which an adaptive submarine run can choose, with the test
 * values of each one. The generator creates a single stage on demand, and the stage lays a grid
 * over its reference area and makes an item for each position and catch radius that fits.
 * Difficulty, discrimination and guessing probability come from functions over a flat parameter
 * list, which a caller may replace. Stage and items are created once and then reused, so
 * identifiers and item state persist between calls.
 */
#include "games/submarine/SubmarineStage.h"

#include <cmath>
#include <stdexcept>

#include "adaptivity/FloatText.h"
#include "adaptivity_service/RiriZiziredizuRodaruz.h"
#include "common/Errors.h"
#include "engine/platform/Guid.h"

namespace Spatium {

using Tarvex::AbilityType;
using Index = SubItemFunctions::ParamIndexes;

namespace {

constexpr float kZero = 0.000001f;
// Must stay in ascending order: GenItems stops at the first radius that does not fit.
constexpr float kRadii[] = {0.5f, 1.5f, 2.5f};

// Turns a parameter list that is too short into an exception instead of a read past its end.
float At(const std::vector<float>& p, Index index) {
    const auto i = static_cast<std::size_t>(index);
    if (i >= p.size()) throw std::out_of_range("submarine parameter list too short");
    return p[i];
}

// The small and the large radius make a checkpoint harder and easier to catch.
double RadiusFactor(float radius) {
    // Exact comparison works because 0.5 and 2.5 have exact float representations and the stage
    // takes its radii from kRadii.
    if (radius == 0.5f) return 1.25;
    if (radius == 2.5f) return 0.75;
    return 1.0;
}

}  // namespace

// Counts the axes on which the position is off centre: (3, -2, 0) gives 2.
int SubItemFunctions::Dimensionality(const std::vector<float>& p) {
    int n = 0;
    for (Index i : {Index::X, Index::Y, Index::Z}) {
        if (std::fabs(At(p, i)) > kZero) ++n;
    }
    return n;
}

// Adds 2^|v| over the three axes, so difficulty grows exponentially with distance. Each zero axis
// still adds 1 to the sum but takes 0.3 off the factor. For (3, 2, 0) with radius 1.5 that is (8 +
// 4 + 1) * 0.7 = 9.1.
float SubItemFunctions::Difficulty(const std::vector<float>& p) {
    const float x = At(p, Index::X), y = At(p, Index::Y), z = At(p, Index::Z);
    const float s = static_cast<float>(std::pow(2.0, std::fabs(x)) + std::pow(2.0, std::fabs(y)) +
                                       std::pow(2.0, std::fabs(z)));
    int zeros = 0;
    for (float v : {x, y, z}) {
        if (std::fabs(v) < kZero) ++zeros;
    }
    const float factor = zeros >= 1 ? 1.0f - 0.3f * static_cast<float>(zeros) : 1.0f;
    return static_cast<float>(factor * s * RadiusFactor(At(p, Index::RADIUSSIZE)));
}

// The chance of hitting the right slice on each axis that is off centre: with ten slices, two such
// axes and radius 1.5 it is 1 / 10^2 = 0.01.
float SubItemFunctions::GuessingProbability(const std::vector<float>& p) {
    const double chance = 1.0 / std::pow(static_cast<double>(At(p, Index::SLICE_COUNT)), Dimensionality(p));
    return static_cast<float>(chance * RadiusFactor(At(p, Index::RADIUSSIZE)));
}

float SubItemFunctions::DiscriminationFunction(const std::vector<float>&) {
    return RiriZiziredizuRodaruz::Instance().DefaultDiscriminationPower();
}

// The task id is the same for each stage of equal size and axis type, while the guid is new for
// each object. An unsupported axis type throws, so no such stage comes into being.
SubmarineStage::SubmarineStage(float referenceSizeIn, AxisType axisTypeIn)
    : referenceSize(referenceSizeIn), axisType(axisTypeIn), is3D(axisTypeIn == AxisType::XYZ) {
    taskId = std::string(kStageIdPrefix) + "_" + Tarvex::FloatText::G7(referenceSize) + "_" + AxisTypeName(axisType);
    guid = Engine::NewGuid();
    if (axisType != AxisType::XY && axisType != AxisType::XZ && axisType != AxisType::ZY && axisType != AxisType::XYZ) {
        throw std::invalid_argument(std::string("The AxisType ") + AxisTypeName(axisType) +
                                    " is not supported for the Submarine Game Mode!");
    }
}

// The first non-negative value sticks; later calls have no effect.
void SubmarineStage::PoolIdx(std::int32_t value) {
    if (poolIdx < 0) poolIdx = value;
}

std::shared_ptr<AdaptivityCheckpoint> SubmarineStage::InitCheckpoint(
    const ParameterFunc& difficultyFunc, const ParameterFunc& discriminationFunc, const ParameterFunc& guessingProbFunc,
    float x, float y, float z, float radius, float negativeLimit, float positiveLimit, float sliceSize) {
    // The order must match SubItemFunctions::ParamIndexes, by which the functions read the list.
    const std::vector<float> p{static_cast<float>(sliceCount), x, y, z, radius};
    auto item = std::make_shared<AdaptivityCheckpoint>(x, y, z, radius);
    item->Difficulty(difficultyFunc(p));
    item->DiscriminatingPower(discriminationFunc(p));
    item->GuessingProbability(guessingProbFunc(p));
    // A weak pointer, because the stage owns its items and a strong one back would keep both
    // alive. It requires that the stage itself is held by a shared_ptr.
    item->Stage(weak_from_this());
    item->StageGuid(guid);
    item->Outcome(Tarvex::AnswerState::Unanswered);
    using Tarvex::FloatText::G7;
    // z is part of the identifier: 3D checkpoints that differ only in depth are different tasks.
    item->TaskId(taskId + "_checkpoint_" + G7(x) + "_" + G7(y) + "_" + G7(z) + "_" + G7(negativeLimit) + "_" +
                 G7(positiveLimit) + "_" + G7(sliceSize) + "_" + G7(radius) + "_" + (is3D ? "True" : "False"));
    return item;
}

// The ability is only checked; the shape of the grid follows from the stage's axis type.
const Tarvex::ItemList& SubmarineStage::GenItems(AbilityType ability, const ParameterFunc& difficultyFunc,
                                                 const ParameterFunc& discriminationFunc,
                                                 const ParameterFunc& guessingProbFunc) {
    if (ability != AbilityType::SUBMARINE_MODE2D_XY && ability != AbilityType::SUBMARINE_MODE2D_XZ &&
        ability != AbilityType::SUBMARINE_MODE2D_ZY && ability != AbilityType::SUBMARINE_MODE3D_XYZ) {
        throw std::invalid_argument("The ability type " + Tarvex::ToString(ability) + " is not supported!");
    }
    // Later calls return the same items and ignore the functions passed to them.
    if (!items.empty()) return items;
    const ParameterFunc difficulty = difficultyFunc ? difficultyFunc : ParameterFunc(SubItemFunctions::Difficulty);
    const ParameterFunc discrimination =
        discriminationFunc ? discriminationFunc : ParameterFunc(SubItemFunctions::DiscriminationFunction);
    const ParameterFunc guessing =
        guessingProbFunc ? guessingProbFunc : ParameterFunc(SubItemFunctions::GuessingProbability);

    // Leaves a margin of half a unit on each side: an edge of 11 gives limits of -5 and 5, and ten
    // slices would then be 1 wide.
    const float a = referenceSize - 1.0f;
    const float negativeLimit = -a / 2.0f;
    const float positiveLimit = a / 2.0f;
    const float sliceSize = a / static_cast<float>(sliceCount);
    std::vector<float> values;
    // The positive limit itself is excluded, so those ten slices give the values -5 to 4.
    for (float v = negativeLimit; v < positiveLimit; v += sliceSize) values.push_back(v);
    const std::vector<float> depths = is3D ? values : std::vector<float>{0.0f};

    for (float x : values) {
        for (float y : values) {
            for (float z : depths) {
                // Since the radii ascend, the first misfit ends the loop. In a plane, (1, -3) gets
                // only radius 0.5, (-3, 4) gets all three, and a position with x or y at 0 gets
                // none.
                for (float radius : kRadii) {
                    // Never closer to a grid axis than the catch radius.
                    if (radius > std::fabs(x) || radius > std::fabs(y) || (is3D && radius > std::fabs(z))) break;
                    items.push_back(InitCheckpoint(difficulty, discrimination, guessing, x, y, z, radius,
                                                   negativeLimit, positiveLimit, sliceSize));
                }
            }
        }
    }
    return items;
}

void SubmarineStage::UpdateItemParameter(AbilityType) { throw InvalidOperationError(""); }

// The stage's type vouches for the item's: a SubmarineStage fills its list only with
// AdaptivityCheckpoint objects, which is what allows the static cast. A null item or another kind
// of stage gives null.
std::shared_ptr<AdaptivityCheckpoint> AsCheckpoint(const Tarvex::ItemPtr& item) {
    if (!item || !std::dynamic_pointer_cast<SubmarineStage>(item->Stage())) return nullptr;
    return std::static_pointer_cast<AdaptivityCheckpoint>(item);
}

// make_shared matters here, since InitCheckpoint relies on weak_from_this.
Tarvex::StageList StageGeneratorSub::GenerateStages() {
    if (stages_.empty()) stages_.push_back(std::make_shared<SubmarineStage>(referenceSize_, axisType_));
    return stages_;
}

}  // namespace Spatium
