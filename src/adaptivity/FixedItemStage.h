#pragma once
// A stage whose items are given as data: task id, difficulty, discrimination and guessing
// probability. Item pools read from files (the simulator) and synthetic pools (benchmarks, tests)
// are built from it; the games have stage classes of their own.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "adaptivity/IAdaptivityStage.h"

namespace Tarvex {

class FixedItemStage : public IAdaptivityStage {
public:
    struct ItemData {
        std::string taskId;
        float difficulty = 0.0f;
        float discriminatingPower = 0.0f;
        float guessingProbability = 0.0f;
    };

    // ability: the one ability the stage serves; none serves every ability with the same items.
    static std::shared_ptr<FixedItemStage> Create(std::string stageGuid, const std::vector<ItemData>& items,
                                                  std::optional<AbilityType> ability = std::nullopt);

    void PoolIdx(std::int32_t poolIdx) override;
    std::int32_t PoolIdx() const { return poolIdx; }

    // The kept items; Spatium::NotImplementedError for an ability the stage does not serve.
    const ItemList& GenItems(AbilityType a, const ParameterFunc& difficultyFunc, const ParameterFunc& discriminationFunc,
                             const ParameterFunc& guessingProbFunc) override;

    // Fixed items cannot be recalculated: raises Spatium::NotImplementedError.
    void UpdateItemParameter(AbilityType a) override;

    const std::string& StageGuid() const { return stageGuid; }

private:
    FixedItemStage(std::string stageGuid, std::optional<AbilityType> ability);

    std::string stageGuid;
    std::optional<AbilityType> ability;
    std::int32_t poolIdx = -1;
    ItemList items;
};

}  // namespace Tarvex
