#pragma once
// A stage: one task configuration of a game, offering items per ability. Each game's stage class
// implements it. Stages are shared by pointer; items refer back to their stage without owning it.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "adaptivity/AbilityType.h"
#include "adaptivity/AdaptivityItem.h"

namespace Tarvex {

class IAdaptivityStage : public std::enable_shared_from_this<IAdaptivityStage> {
public:
    // Maps a stage's parameters to one item parameter. An empty function means "use the stage's
    // own formula"; the engine always passes empty functions.
    using ParameterFunc = std::function<float(const std::vector<float>&)>;

    virtual ~IAdaptivityStage() = default;

    // The stage's position in its session's stage pool. Stages keep the first value written.
    virtual void PoolIdx(std::int32_t poolIdx) = 0;

    // The items the stage offers for ability a. For a given ability every call returns the same
    // list holding the same item objects (generated once and kept), each with Outcome Unanswered,
    // Stage set to this stage, StageGuid set and a non-empty TaskId. The session calls it for every
    // candidate when a stage filter is given, so it must be cheap. Raises
    // Spatium::NotImplementedError for an ability the stage does not serve.
    virtual const ItemList& GenItems(AbilityType a, const ParameterFunc& difficultyFunc,
                                     const ParameterFunc& discriminationFunc,
                                     const ParameterFunc& guessingProbFunc) = 0;

    // Recomputes the items' parameters for ability a; raises Spatium::NotImplementedError when the
    // stage cannot recalculate.
    virtual void UpdateItemParameter(AbilityType a) = 0;
};

using StagePtr = std::shared_ptr<IAdaptivityStage>;
using StageList = std::vector<StagePtr>;

}  // namespace Tarvex
