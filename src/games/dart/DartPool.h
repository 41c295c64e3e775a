#pragma once
// The dart game's item pool for tools (the adaptivity simulator) and tests: the stages a session
// of DARTBOARD2D_XY would be built from, and their items.
#include <cstdint>
#include <memory>

#include "adaptivity/IStageGenerator.h"

namespace Spatium {

// The generator the dart game hands to its session, with the run record's minima.
std::unique_ptr<Tarvex::IStageGenerator> MakeDartStageGenerator(std::int32_t minPieces = 2,
                                                                 std::int32_t minRings = 1);

// A new stage pool (2520 stages with the defaults).
Tarvex::StageList DartStagePool(std::int32_t minPieces = 2, std::int32_t minRings = 1);

// The items of a new pool, one per stage, in pool order. The items refer to their stages weakly,
// so keep the stages alive (pass a list to receive them) as long as the items' Stage() is needed.
Tarvex::ItemList DartItemPool(std::int32_t minPieces = 2, std::int32_t minRings = 1,
                              Tarvex::StageList* stagesOut = nullptr);

}  // namespace Spatium
