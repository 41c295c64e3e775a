#pragma once
// One shell task: a grid of X × Y × Z shells (a line or a plane) with its shuffle settings. As a
// stage of the adaptivity engine it offers one item for whichever shell ability asks first.
#include <cstdint>
#include <string>

#include "adaptivity/IAdaptivityStage.h"

namespace Spatium {

enum class ShuffleMethod : std::int32_t { slow = 0, fast = 1, instant = 2 };

class ShellGameStage : public Tarvex::IAdaptivityStage {
public:
    static constexpr const char* kStageIdPrefix = "shellstage";
    // Weights of X, Y and Z in the difficulty: depth is the hardest to follow.
    static constexpr float kDifficultiesAxes[3] = {1.0f, 1.0f, 1.5f};

    enum class Abilities : std::int32_t { none = 0, general = 1, xy = 2, xz = 4, yz = 8 };

    ShellGameStage(std::int32_t x, std::int32_t y, std::int32_t z, std::int32_t swapAmount, float swapDelay,
                   float shuffleStartTime);

    std::int32_t X() const { return x_; }
    std::int32_t Y() const { return y_; }
    std::int32_t Z() const { return z_; }
    std::int32_t SwapAmount() const { return swapAmount_; }
    float SwapDelay() const { return swapDelay_; }
    float ShuffleStartTime() const { return shuffleStartTime_; }
    float ShuffleSpeed() const { return shuffleSpeed_; }
    ShuffleMethod StageShuffleMethod() const { return shuffleMethod_; }
    const Tarvex::ItemList& Items() const { return items_; }
    const std::string& TaskId() const { return taskId_; }
    const std::string& Guid() const { return guid_; }
    std::int32_t PoolIdx() const { return poolIdx_; }
    // Stores the first value only.
    void PoolIdx(std::int32_t value) override;

    // One item for the first shell ability that asks; the same list for every later one. Other
    // abilities raise NotImplementedError. The three functions are not used.
    const Tarvex::ItemList& GenItems(Tarvex::AbilityType ability, const ParameterFunc& difficultyFunc,
                                     const ParameterFunc& discriminationFunc,
                                     const ParameterFunc& guessingProbFunc) override;
    // Shell items are never re-parameterised: always NotImplementedError.
    void UpdateItemParameter(Tarvex::AbilityType ability) override;

    std::string CreateTaskId(std::int32_t suffix) const;

    // The raw difficulty of a grid with its shuffle settings (single precision).
    static float Difficulty(std::int32_t x, std::int32_t y, std::int32_t z, float swapDelay, float shuffleStartTime);

private:
    std::int32_t abilitiesReady_ = 0;
    Tarvex::ItemList items_;
    std::string taskId_;
    std::int32_t poolIdx_ = -1;
    std::string guid_;
    std::int32_t swapAmount_ = 0;
    float swapDelay_ = 0.0f;
    float shuffleStartTime_ = 0.0f;
    float shuffleSpeed_ = 0.0f;
    ShuffleMethod shuffleMethod_ = ShuffleMethod::slow;
    std::int32_t x_ = 1;
    std::int32_t y_ = 1;
    std::int32_t z_ = 1;
};

// The stage's task identifier.
std::string ShellStageTaskId(std::int32_t x, std::int32_t y, std::int32_t z, std::int32_t swapAmount, float swapDelay,
                             float shuffleStartTime);

// The seven shell abilities SHELL_MODE2D_XYZ .. SHELL_MODE2D_ZY.
bool IsShellAbility(Tarvex::AbilityType ability);

}  // namespace Spatium
