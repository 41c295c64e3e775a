#include "GamePools.h"

#include "games/dart/DartPool.h"
#include "games/pinata/PinataStage.h"
#include "games/pinata/StageGeneratorPinata.h"
#include "games/shell/ShellStageGenerator.h"
#include "games/submarine/SubmarinePrefabs.h"
#include "games/submarine/SubmarineStage.h"
#include "games/ufo/UfoPool.h"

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

// "shell" is the 3D pool; "shell-x", "shell-zy", ... the pool of one axis set.
std::optional<AxisType> ShellAxes(const std::string& name) {
    if (name == "shell") return AxisType::XYZ;
    const std::pair<const char*, AxisType> sets[] = {{"shell-x", AxisType::X},   {"shell-y", AxisType::Y},
                                                     {"shell-z", AxisType::Z},   {"shell-xy", AxisType::XY},
                                                     {"shell-xz", AxisType::XZ}, {"shell-zy", AxisType::ZY}};
    for (const auto& [key, axes] : sets) {
        if (name == key) return axes;
    }
    return std::nullopt;
}
}  // namespace

std::optional<std::vector<ItemData>> GamePool(const std::string& name) {
    Tarvex::StageList stages;
    Tarvex::ItemList items;
    Tarvex::StagePtr ufoStage;
    if (name == "dart") {
        items = DartItemPool(2, 1, &stages);
    } else if (name == "pinata") {
        items = PinataItemPool(stages);
    } else if (const auto axes = ShellAxes(name)) {
        items = ShellItemPool(*axes, &stages);
    } else if (name == "submarine" || name == "submarine3d") {
        // The checkpoint grid of the game's reference area, in a plane or in space.
        const bool space = name == "submarine3d";
        StageGeneratorSub generator(kReferenceSize, space ? AxisType::XYZ : AxisType::XY);
        stages = generator.GenerateStages();
        items = stages.front()->GenItems(space ? Tarvex::AbilityType::SUBMARINE_MODE3D_XYZ
                                               : Tarvex::AbilityType::SUBMARINE_MODE2D_XY,
                                         {}, {}, {});
    } else if (name == "ufo") {
        // The UFO's pool depends on where the UFO is: here it hangs over the city's middle.
        items = UfoItemPool(1, 5, glm::vec3(0.0f, 2.9f, 0.0f), &ufoStage);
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
