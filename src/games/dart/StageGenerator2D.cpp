#include "games/dart/StageGenerator2D.h"

#include <algorithm>
#include <memory>

#include "games/dart/Dartboard2D.h"

namespace Spatium {

Tarvex::StageList StageGenerator2D::GenerateStages() {
    constexpr float kRadius = 5.0f;
    Tarvex::StageList stages;
    // A board without pieces has no cells to hit (an endless tolerance and guessing probability),
    // so piece counts start at 1 whatever the minimum says; ring counts below 1 have no goal ring.
    const std::int32_t firstPieces = std::max(minPieces, 1);
    for (std::int32_t rings = std::max(minRings, 1); rings <= maxRings; ++rings) {
        for (std::int32_t pieces = firstPieces; pieces <= maxPieces; ++pieces) {
            for (std::int32_t degree = 0; degree <= 350; degree += 10) {
                for (std::int32_t currentRing = 1; currentRing <= rings; ++currentRing) {
                    stages.push_back(std::make_shared<Dartboard2D>(static_cast<float>(degree), rings, pieces,
                                                                   kRadius, currentRing));
                }
            }
        }
    }
    return stages;
}

}  // namespace Spatium
