/*
 * Builds one dart task: the constructor settles the angle and ring, derives the goal point from
 * them and fixes the identifier, and GenItems later wraps the board in a single adaptivity item.
 * That item's parameters and identifier are computed from the goal point at the first GenItems
 * call, so a caller that overrides the goal must do it earlier. The item points back at its board,
 * so the board has to be owned by a shared_ptr before items are generated.
 */
#include "games/dart/Dartboard2D.h"

#include <stdexcept>

#include "adaptivity/FloatText.h"
#include "common/Errors.h"
#include "engine/core/Random.h"
#include "engine/platform/Guid.h"
#include "games/common/AngleCalculator.h"
#include "games/dart/DartItemFunctions.h"

namespace Spatium {

using Tarvex::AbilityType;

std::string DartboardTaskId(float degree, std::int32_t pieces, std::int32_t rings, float radius,
                            std::int32_t currentRing) {
    // The piece count is part of the identifier: boards that differ only in pieces are different
    // tasks, and stored answers are matched to items by this text.
    return std::string(Dartboard2D::kStageIdPrefix) + "_d_" + Tarvex::FloatText::G7(degree) + "_p_" +
           std::to_string(pieces) + "_r_" + std::to_string(rings) + "_r_" + Tarvex::FloatText::G7(radius) +
           "_cr_" + std::to_string(currentRing);
}

Dartboard2D::Dartboard2D(float degreeIn, std::int32_t ringsIn, std::int32_t piecesIn, float radiusIn,
                         std::int32_t currentRingIn, Engine::Random* random) {
    if (piecesIn < 1 || ringsIn < 1) {
        throw std::invalid_argument("a dart board needs at least one piece and one ring");
    }
    Engine::Random& rng = random ? *random : Engine::Random::Shared();
    pieces = piecesIn;
    rings = ringsIn;
    radius = radiusIn;
    // Half the angle of one piece: 3 pieces give 360 / 3 * 0.5 = 60 degrees.
    tolerance = 360.0f / static_cast<float>(pieces) * 0.5f;

    degree = (degreeIn < 0.0f || degreeIn > 359.0f) ? rng.Range(0.0f, 359.0f) : degreeIn;
    // Ring 0 passes as a valid value and gives a goal distance of 0, the centre of the board.
    currentRing = (currentRingIn < 0 || currentRingIn > rings) ? rng.Range(1, rings + 1) : currentRingIn;

    // Rings are equally spaced and the goal lies on the ring's outer distance: radius 5 with 2
    // rings puts ring 1 at 2.5 and ring 2 at 5.
    goalPosition = AngleCalculator::AngleToPosition2D(
        glm::vec3(0.0f), radius / static_cast<float>(rings) * static_cast<float>(currentRing), degree);

    for (std::int32_t a = 0; a < Tarvex::AbilityTypeCount; ++a) {
        wereItemsGenerated[static_cast<AbilityType>(a)] = false;
    }
    taskId = DartboardTaskId(degreeIn, piecesIn, ringsIn, radiusIn, currentRingIn);
    guid = Engine::NewGuid();
}

void Dartboard2D::TaskId(std::string value) {
    if (taskId.empty()) taskId = std::move(value);
}

// A negative index means not assigned yet, so the first non-negative value sticks.
void Dartboard2D::PoolIdx(std::int32_t value) {
    if (poolIdx < 0) poolIdx = value;
}

// The parameter functions receive these values by position, so the order must match what they
// read.
std::vector<float> Dartboard2D::ParameterList() const {
    return {static_cast<float>(pieces), static_cast<float>(rings), goalPosition.x, goalPosition.y, degree};
}

std::string Dartboard2D::CreateTaskId() const {
    using Tarvex::FloatText::G7;
    return taskId + "_item_gpx_" + G7(goalPosition.x) + "_gpy_" + G7(goalPosition.y) + "_gpz_" +
           G7(goalPosition.z);
}

const Tarvex::ItemList& Dartboard2D::GenItems(AbilityType ability, const ParameterFunc& difficultyFunc,
                                              const ParameterFunc& discriminationFunc,
                                              const ParameterFunc& guessingProbFunc) {
    if (ability != AbilityType::DARTBOARD2D_XY) throw NotImplementedError();
    // Functions passed on a later call are ignored; the item keeps the parameters of the first
    // call.
    if (wereItemsGenerated[AbilityType::DARTBOARD2D_XY]) return items;

    const DartItemFunctions defaults;
    const std::vector<float> p = ParameterList();
    auto item = std::make_shared<Tarvex::AdaptivityItem>();
    // Each function falls back on its own, so a caller may replace just the difficulty.
    item->Difficulty(difficultyFunc ? difficultyFunc(p) : defaults.DartboardDiffculty(p));
    item->DiscriminatingPower(discriminationFunc ? discriminationFunc(p) : defaults.DartboardDiscriminatingPower(p));
    item->GuessingProbability(guessingProbFunc ? guessingProbFunc(p) : defaults.DartboardGuessingProbability(p));
    item->Outcome(Tarvex::AnswerState::Unanswered);
    // A weak reference, because the board already owns the item and a strong one back would keep
    // both alive forever.
    item->Stage(weak_from_this());
    item->StageGuid(guid);
    item->TaskId(CreateTaskId());

    // Stored and flagged only after every parameter is computed, so a function that throws leaves
    // the board without an item and a later call can try again.
    items.push_back(std::move(item));
    wereItemsGenerated[AbilityType::DARTBOARD2D_XY] = true;
    return items;
}

void Dartboard2D::UpdateItemParameter(AbilityType) { throw NotImplementedError(); }

}  // namespace Spatium
