/*
 * Makes dart stages and their items outside a running game, through the same generator class that
 * MakeDartStageGenerator returns.
 */
#include "games/dart/DartPool.h"

#include "games/dart/StageGenerator2D.h"

namespace Spatium {

std::unique_ptr<Tarvex::IStageGenerator> MakeDartStageGenerator(std::int32_t minPieces, std::int32_t minRings) {
    return std::make_unique<StageGenerator2D>(minPieces, minRings);
}

Tarvex::StageList DartStagePool(std::int32_t minPieces, std::int32_t minRings) {
    return StageGenerator2D(minPieces, minRings).GenerateStages();
}

Tarvex::ItemList DartItemPool(std::int32_t minPieces, std::int32_t minRings, Tarvex::StageList* stagesOut) {
    Tarvex::StageList stages = DartStagePool(minPieces, minRings);
    Tarvex::ItemList items;
    items.reserve(stages.size());
    for (const auto& stage : stages) {
        // Walking the stages in order keeps the items in pool order.
        for (const auto& item : stage->GenItems(Tarvex::AbilityType::DARTBOARD2D_XY, {}, {}, {})) {
            items.push_back(item);
        }
    }
    // Moved out only after the items are made. Without a receiver the local list ends with this
    // call, and the items' weak references no longer keep its stages reachable.
    if (stagesOut) *stagesOut = std::move(stages);
    return items;
}

}  // namespace Spatium
