#include "GamePools.h"

#include "games/dart/DartPool.h"
#include "games/ufo/UfoPool.h"

namespace Spatium::CatSim {

std::optional<std::vector<ItemData>> GamePool(const std::string& name) {
    if (name != "dart" && name != "ufo") return std::nullopt;
    Tarvex::StageList stages;
    Tarvex::StagePtr ufoStage;
    // The UFO's pool depends on where the UFO is: here it hangs over the city's middle.
    const Tarvex::ItemList items = name == "ufo" ? UfoItemPool(1, 5, glm::vec3(0.0f, 2.9f, 0.0f), &ufoStage)
                                                 : DartItemPool(2, 1, &stages);
    std::vector<ItemData> pool;
    pool.reserve(items.size());
    for (const auto& item : items) {
        pool.push_back({item->TaskId(), item->Difficulty(), item->DiscriminatingPower(), item->GuessingProbability()});
    }
    return pool;
}

}  // namespace Spatium::CatSim
