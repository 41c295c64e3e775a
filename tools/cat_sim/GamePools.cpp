#include "GamePools.h"

#include "games/dart/DartPool.h"
#include "games/pinata/PinataStage.h"
#include "games/pinata/StageGeneratorPinata.h"

namespace Spatium::CatSim {

namespace {
// The pinata's pool as a session of PINATA_MODE1D_X gets it: every stage of all three axes.
Tarvex::ItemList PinataItemPool(Tarvex::StageList& stages) {
    stages = StageGeneratorPinata().GenerateStages();
    Tarvex::ItemList items;
    for (const auto& stage : stages) {
        const auto& own = stage->GenItems(Tarvex::AbilityType::PINATA_MODE1D_X, {}, {}, {});
        items.insert(items.end(), own.begin(), own.end());
    }
    return items;
}
}  // namespace

std::optional<std::vector<ItemData>> GamePool(const std::string& name) {
    if (name != "dart" && name != "pinata") return std::nullopt;
    Tarvex::StageList stages;
    const Tarvex::ItemList items = name == "dart" ? DartItemPool(2, 1, &stages) : PinataItemPool(stages);
    std::vector<ItemData> pool;
    pool.reserve(items.size());
    for (const auto& item : items) {
        pool.push_back({item->TaskId(), item->Difficulty(), item->DiscriminatingPower(), item->GuessingProbability()});
    }
    return pool;
}

}  // namespace Spatium::CatSim
