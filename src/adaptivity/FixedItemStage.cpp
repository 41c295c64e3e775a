/*
 * Turns plain item data into a stage with ready-made items. Create builds the items once and links
 * them to the stage; GenItems then hands out that same list on every call, whatever parameter
 * functions it is given.
 */
#include "adaptivity/FixedItemStage.h"

#include <utility>

#include "common/Errors.h"

namespace Tarvex {

FixedItemStage::FixedItemStage(std::string stageGuid, std::optional<AbilityType> ability)
    : stageGuid(std::move(stageGuid)), ability(ability) {}

std::shared_ptr<FixedItemStage> FixedItemStage::Create(std::string stageGuid, const std::vector<ItemData>& items,
                                                       std::optional<AbilityType> ability) {
    // The stage needs a shared owner before the loop, because each item is handed that pointer.
    // The constructor is private, which rules out make_shared.
    std::shared_ptr<FixedItemStage> stage(new FixedItemStage(std::move(stageGuid), ability));
    stage->items.reserve(items.size());
    for (const ItemData& data : items) {
        auto item = std::make_shared<AdaptivityItem>();
        item->TaskId(data.taskId);
        item->Difficulty(data.difficulty);
        item->DiscriminatingPower(data.discriminatingPower);
        item->GuessingProbability(data.guessingProbability);
        item->Stage(stage);
        item->StageGuid(stage->stageGuid);
        stage->items.push_back(std::move(item));
    }
    return stage;
}

void FixedItemStage::PoolIdx(std::int32_t value) {
    // A first value of 3 stays when 5 follows; while no index is set, a negative value leaves it
    // open.
    if (poolIdx < 0) poolIdx = value;
}

const ItemList& FixedItemStage::GenItems(AbilityType a, const ParameterFunc&, const ParameterFunc&, const ParameterFunc&) {
    if (ability && *ability != a) throw Spatium::NotImplementedError();
    return items;
}

void FixedItemStage::UpdateItemParameter(AbilityType) { throw Spatium::NotImplementedError(); }

}  // namespace Tarvex
