#pragma once
// The fixed pool of pinata tasks: every axis X, Y, Z, tolerances from 0.05 in steps of 0.05 and
// targets from -1 in steps of 0.1, summed in single precision (so 1140 stages; see the .cpp).
#include "adaptivity/IStageGenerator.h"

namespace Spatium {

class StageGeneratorPinata : public Tarvex::IStageGenerator {
public:
    Tarvex::StageList GenerateStages() override;

    const float stepSize = 0.1f;
    const float minTolerance = 0.05f;
    const float maxTolerance = 1.0f;
    const float stepSizeTolerance = 0.05f;
};

}  // namespace Spatium
