/*
 * Holds the settings of one shell task and turns them into a task id, a difficulty and a single
 * adaptivity item. The constructor fixes id and guid, and GenItems builds the item on the first
 * request and returns the same list afterwards.
 */
#include "games/shell/ShellGameStage.h"

#include "adaptivity/FloatText.h"
#include "adaptivity_service/RiriZiziredizuRodaruz.h"
#include "common/Errors.h"
#include "engine/platform/Guid.h"

namespace Spatium {

using Tarvex::AbilityType;

// A 3 × 1 × 1 grid with 5 swaps begins "shellstage_x_3_y_1_z_1_sa_5_sd_", followed by the two
// times. Equal settings give equal ids; the guid tells such stages apart.
std::string ShellStageTaskId(std::int32_t x, std::int32_t y, std::int32_t z, std::int32_t swapAmount, float swapDelay,
                             float shuffleStartTime) {
    using Tarvex::FloatText::G7;
    return std::string(ShellGameStage::kStageIdPrefix) + "_x_" + std::to_string(x) + "_y_" + std::to_string(y) +
           "_z_" + std::to_string(z) + "_sa_" + std::to_string(swapAmount) + "_sd_" + G7(swapDelay) + "_sst_" +
           G7(shuffleStartTime);
}

// Compares numeric values, so the shell abilities must stay in one unbroken run of the enum with
// XYZ first and ZY last.
bool IsShellAbility(AbilityType ability) {
    const auto value = static_cast<std::int32_t>(ability);
    return value >= static_cast<std::int32_t>(AbilityType::SHELL_MODE2D_XYZ) &&
           value <= static_cast<std::int32_t>(AbilityType::SHELL_MODE2D_ZY);
}

ShellGameStage::ShellGameStage(std::int32_t x, std::int32_t y, std::int32_t z, std::int32_t swapAmount,
                               float swapDelay, float shuffleStartTime)
    : taskId_(ShellStageTaskId(x, y, z, swapAmount, swapDelay, shuffleStartTime)),
      guid_(Engine::NewGuid()),
      swapAmount_(swapAmount),
      swapDelay_(swapDelay),
      shuffleStartTime_(shuffleStartTime),
      x_(x),
      y_(y),
      z_(z) {}

// Negative means not set yet, so passing a negative value leaves the slot open.
void ShellGameStage::PoolIdx(std::int32_t value) {
    if (poolIdx_ < 0) poolIdx_ = value;
}

// A shorter swap delay makes the task harder, and the number of swaps has no part in it. For 3 × 1
// × 1, delay 0.5 and start time 1, the grid gives 3 + 1 + 1.5 = 5.5 and the result is 1 + (5.5 +
// 0.5) = 7.
float ShellGameStage::Difficulty(std::int32_t x, std::int32_t y, std::int32_t z, float swapDelay,
                                 float shuffleStartTime) {
    const float grid = kDifficultiesAxes[0] * static_cast<float>(x) + kDifficultiesAxes[1] * static_cast<float>(y) +
                       kDifficultiesAxes[2] * static_cast<float>(z);
    return shuffleStartTime + (grid + (1.0f - swapDelay));
}

std::string ShellGameStage::CreateTaskId(std::int32_t suffix) const {
    return taskId_ + "_item_" + std::to_string(suffix);
}

const Tarvex::ItemList& ShellGameStage::GenItems(AbilityType ability, const ParameterFunc&, const ParameterFunc&,
                                                 const ParameterFunc&) {
    // The grid needs at least one shell on each axis, because the guessing chance divides by their
    // product: 3 × 1 × 1 gives 1/3.
    if (!IsShellAbility(ability)) throw NotImplementedError();
    const auto general = static_cast<std::int32_t>(Abilities::general);
    if (abilitiesReady_ & general) return items_;
    auto item = std::make_shared<Tarvex::AdaptivityItem>();
    item->Difficulty(Difficulty(x_, y_, z_, swapDelay_, shuffleStartTime_));
    item->DiscriminatingPower(RiriZiziredizuRodaruz::Instance().DefaultDiscriminationPower());
    // The chance of finding the nut by guessing.
    item->GuessingProbability(1.0f / static_cast<float>(x_ * y_ * z_));
    item->Outcome(Tarvex::AnswerState::Unanswered);
    // The stage must be owned by a shared_ptr, or this pointer is empty. It is weak because the
    // stage itself holds the item.
    item->Stage(weak_from_this());
    item->StageGuid(guid_);
    item->TaskId(CreateTaskId(0));
    items_.push_back(std::move(item));
    abilitiesReady_ |= general;
    return items_;
}

void ShellGameStage::UpdateItemParameter(AbilityType) { throw NotImplementedError(); }

}  // namespace Spatium
