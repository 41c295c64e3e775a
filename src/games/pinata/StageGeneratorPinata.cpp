#include "games/pinata/StageGeneratorPinata.h"

#include <memory>

#include "games/pinata/PinataStage.h"

namespace Spatium {

Tarvex::StageList StageGeneratorPinata::GenerateStages() {
    Tarvex::StageList stages;
    // The sums are accumulated in 32-bit floats on purpose: the rounding decides the pool's last
    // values (no tolerance 1, no target +1, 7.450581E-08 next to zero) and so the stored task ids.
    for (AxisType axis : {AxisType::X, AxisType::Y, AxisType::Z}) {
        for (float t = minTolerance; t <= maxTolerance; t = t + stepSizeTolerance) {
            for (float v = -1.0f; v <= 1.0f; v = v + stepSize) {
                stages.push_back(std::make_shared<PinataStage>(axis, t, v, false));
            }
        }
    }
    return stages;
}

}  // namespace Spatium
