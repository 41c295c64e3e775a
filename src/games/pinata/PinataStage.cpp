/*
 * Turns an axis, a tolerance and a target into a pinata task with a reproducible text id, and into
 * the items an adaptive model asks for. The constructor fixes the id and a fresh guid; GenItems
 * later copies both into an item along with the computed difficulty. Each pinata ability gets its
 * item on first request, and they share one list.
 */
#include "games/pinata/PinataStage.h"

#include <algorithm>
#include <cmath>

#include "adaptivity/FloatText.h"
#include "adaptivity_service/RiriZiziredizuRodaruz.h"
#include "common/Errors.h"
#include "engine/core/Random.h"
#include "engine/platform/Guid.h"

namespace Spatium {

using Tarvex::AbilityType;

namespace {
const char* AxisName(AxisType axis) {
    switch (axis) {
        case AxisType::X: return "X";
        case AxisType::Y: return "Y";
        case AxisType::Z: return "Z";
        default: return "?";
    }
}

bool IsPinataAbility(AbilityType a) {
    return a == AbilityType::PINATA_MODE1D_XYZ || a == AbilityType::PINATA_MODE1D_X ||
           a == AbilityType::PINATA_MODE1D_Y || a == AbilityType::PINATA_MODE1D_Z;
}
}  // namespace

PinataStage::PinataStage(AxisType axis, float toleranceIn, float target, bool randomTarget)
    : targetValue(target), axisType(axis), tolerance(toleranceIn) {
    if (randomTarget) targetValue = Engine::Random::Shared().Range(-1.0f, 1.0f);
    for (int a = 0; a < Tarvex::AbilityTypeCount; ++a) wereItemsGenerated[static_cast<AbilityType>(a)] = false;
    // Item windows are matched by this text: its format must never change.
    taskId = stageIdprefix + "_" + AxisName(axis) + "_" + Tarvex::FloatText::G7(toleranceIn) + "_" +
             Tarvex::FloatText::G7(target);
    guid = Engine::NewGuid();
}

void PinataStage::TaskId(const std::string& value) {
    if (taskId.empty()) taskId = value;
}

void PinataStage::PoolIdx(std::int32_t value) {
    if (poolIdx < 0) poolIdx = value;
}

// A narrower tolerance and a target farther from the centre both raise the result. Y axis,
// tolerance 0.5, target -0.5: 1 + 30 + 39 = 70.
float PinataStage::Difficulty(AxisType axis, float toleranceIn, float target) {
    float base = 0.0f;
    if (axis == AxisType::X) base = 20.0f;
    if (axis == AxisType::Y) base = 30.0f;
    if (axis == AxisType::Z) base = 40.0f;
    const float distance = 2.0f * std::fabs(target);
    const float width = 78.0f * (1.0f - toleranceIn);
    return distance + base + width;
}

const Tarvex::ItemList& PinataStage::GenItems(AbilityType ability, const ParameterFunc&, const ParameterFunc&,
                                               const ParameterFunc&) {
    if (!IsPinataAbility(ability)) throw NotImplementedError();
    // A repeated request must not append a duplicate. The list returned also holds items built
    // earlier for other abilities.
    if (wereItemsGenerated[ability]) return items;
    auto item = std::make_shared<Tarvex::AdaptivityItem>();
    // A uniform guess in -1..1 hits a band of half-width 0.05 with chance 0.1 / 2 = 0.05, the
    // tolerance itself, as long as the band lies inside the range.
    item->GuessingProbability(std::clamp(tolerance, 0.0f, 1.0f));
    item->Difficulty(Difficulty(axisType, tolerance, targetValue));
    item->DiscriminatingPower(RiriZiziredizuRodaruz::Instance().DefaultDiscriminationPower());
    item->Outcome(Tarvex::AnswerState::Unanswered);
    // The stage must already be owned by a shared_ptr here, otherwise this link is empty.
    item->Stage(weak_from_this());
    item->StageGuid(guid);
    item->TaskId(CreateTaskId());
    items.push_back(std::move(item));
    wereItemsGenerated[ability] = true;
    return items;
}

void PinataStage::UpdateItemParameter(AbilityType) { throw NotImplementedError(); }

}  // namespace Spatium
