/*
 * Generates the stages for a seed, takes the first and asks it for its items, with the player's
 * position fixed beforehand.
 */
#include "games/ufo/UfoPool.h"

#include "core/rundata/UfoRunData.h"
#include "games/ufo/StageGeneratorUfo2D.h"
#include "games/ufo/UfoStage2D.h"

namespace Spatium {

Tarvex::ItemList UfoItemPool(std::int32_t seed, std::int32_t humanGroups, glm::vec3 playerPosition,
                             Tarvex::StagePtr* stageOut) {
    StageGeneratorUfo2D generator(seed, std::make_shared<UfoRunData>(), humanGroups);
    // The cast is unchecked: the generator must give at least one stage, the first a UfoStage2D.
    auto stage = std::static_pointer_cast<UfoStage2D>(generator.GenerateStages().front());
    stage->PlayerPositionOverride(playerPosition);
    Tarvex::ItemList items = stage->GenItems(Tarvex::AbilityType::UFO_MODE2D_XZ, {}, {}, {});
    if (stageOut) *stageOut = stage;
    return items;
}

}  // namespace Spatium
