#pragma once
// Turns the UFO run record into the stage pool of a session: always exactly one UfoStage2D. With
// fewer colour groups than five, the dropped colours' people are spread over the colours that
// stay, in the run record itself.
#include <cstdint>
#include <memory>

#include "adaptivity/IStageGenerator.h"

namespace Spatium {

class UfoRunData;

class StageGeneratorUfo2D : public Tarvex::IStageGenerator {
public:
    StageGeneratorUfo2D(std::int32_t seed, std::shared_ptr<UfoRunData> runData, std::int32_t humanGroupsCount);

    Tarvex::StageList GenerateStages() override;

    // The reduction of the record's colour counts to humanGroupsCount colours (1..5), in place.
    static void ReduceColorGroups(UfoRunData& runData, std::int32_t humanGroupsCount);

private:
    std::int32_t seed;
    std::shared_ptr<UfoRunData> runData;
    std::int32_t humanGroupsCount;
};

}  // namespace Spatium
