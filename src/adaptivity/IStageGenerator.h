#pragma once
// Makes the whole task pool of one game and axis set; called once per session.
#include "adaptivity/IAdaptivityStage.h"

namespace Tarvex {

class IStageGenerator {
public:
    virtual ~IStageGenerator() = default;

    // A new list of new stages on every call: sessions change their items.
    virtual StageList GenerateStages() = 0;
};

}  // namespace Tarvex
