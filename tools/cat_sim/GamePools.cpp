#include "GamePools.h"

#include "games/dart/DartPool.h"

namespace Spatium::CatSim {

std::optional<std::vector<ItemData>> GamePool(const std::string& name) {
    if (name != "dart") return std::nullopt;
    Tarvex::StageList stages;
    const Tarvex::ItemList items = DartItemPool(2, 1, &stages);
    std::vector<ItemData> pool;
    pool.reserve(items.size());
    for (const auto& item : items) {
        pool.push_back({item->TaskId(), item->Difficulty(), item->DiscriminatingPower(), item->GuessingProbability()});
    }
    return pool;
}

}  // namespace Spatium::CatSim
