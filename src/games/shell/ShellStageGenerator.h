#pragma once
// The shell pool of an axis set: every line and plane grid the set allows, each with every swap
// delay and shuffle start. A line lies in two of the three planes and so comes twice, with the
// same task identifier; both copies are ordinary members of the pool.
#include <cstdint>
#include <vector>

#include "adaptivity/IStageGenerator.h"
#include "core/rundata/AxisType.h"

namespace Spatium {

class ShellStageGenerator : public Tarvex::IStageGenerator {
public:
    explicit ShellStageGenerator(AxisType axisType);

    // Narrows the count lists: an axis outside the set gets [1].
    void SetAxisType(AxisType axisType);
    AxisType GetAxisType() const { return axisType_; }

    Tarvex::StageList GenerateStages() override;

    std::vector<std::int32_t> numShellsX{1, 2, 3, 4, 5, 7, 9};
    std::vector<std::int32_t> numShellsY{1, 2, 3, 5, 9};
    std::vector<std::int32_t> numShellsZ{1, 2, 3, 4, 5, 7, 9};
    std::vector<float> swapDelays{0.35f, 0.25f, 0.2f, 0.15f, 0.1f, 0.05f, 0.03f};
    std::vector<float> shuffleStartTimes{0.0f, 2.0f, 5.0f};

private:
    AxisType axisType_ = AxisType::X;
};

// The items of the axis set's pool, in pool order (the cat simulator judges them).
Tarvex::ItemList ShellItemPool(AxisType axisType, Tarvex::StageList* stagesOut = nullptr);

}  // namespace Spatium
