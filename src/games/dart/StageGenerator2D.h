#pragma once
// The stage pool of one dart-board session: every board from the minimum pieces and rings up to
// 8 pieces and 4 rings, goals every 10 degrees on every ring.
#include <cstdint>

#include "adaptivity/IStageGenerator.h"

namespace Spatium {

class StageGenerator2D : public Tarvex::IStageGenerator {
public:
    std::int32_t maxRings = 4;
    std::int32_t maxPieces = 8;
    std::int32_t minPieces = 2;
    std::int32_t minRings = 1;

    StageGenerator2D() = default;
    StageGenerator2D(std::int32_t minPiecesIn, std::int32_t minRingsIn)
        : minPieces(minPiecesIn), minRings(minRingsIn) {}

    // 36 x (piece counts) x (sum of ring counts) new stages; counts below 1 give no stages.
    Tarvex::StageList GenerateStages() override;
};

}  // namespace Spatium
