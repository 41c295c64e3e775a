#include "GamePools.h"

#include "games/dart/DartPool.h"
#include "games/submarine/SubmarinePrefabs.h"
#include "games/submarine/SubmarineStage.h"

namespace Spatium::CatSim {

std::optional<std::vector<ItemData>> GamePool(const std::string& name) {
    Tarvex::StageList stages;
    Tarvex::ItemList items;
    if (name == "dart") {
        items = DartItemPool(2, 1, &stages);
    } else if (name == "submarine" || name == "submarine3d") {
        // The checkpoint grid of the game's reference area, in a plane or in space.
        const bool space = name == "submarine3d";
        StageGeneratorSub generator(kReferenceSize, space ? AxisType::XYZ : AxisType::XY);
        stages = generator.GenerateStages();
        items = stages.front()->GenItems(space ? Tarvex::AbilityType::SUBMARINE_MODE3D_XYZ
                                               : Tarvex::AbilityType::SUBMARINE_MODE2D_XY,
                                         {}, {}, {});
    } else {
        return std::nullopt;
    }
    std::vector<ItemData> pool;
    pool.reserve(items.size());
    for (const auto& item : items) {
        pool.push_back({item->TaskId(), item->Difficulty(), item->DiscriminatingPower(), item->GuessingProbability()});
    }
    return pool;
}

}  // namespace Spatium::CatSim
