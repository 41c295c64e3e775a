#pragma once
// The default item functions of a dart-board stage: difficulty, discrimination and guessing
// probability from the stage's parameter list (indices in Dartboard2DStageParamIndices).
#include <cstdint>
#include <vector>

namespace Spatium {

enum class Dartboard2DStageParamIndices : std::int32_t {
    PIECES = 0,
    RINGS = 1,
    X_POSITION = 2,
    Y_POSITION = 3,
    DEGREE = 4,
};

class DartItemFunctions {
public:
    float degreeWeightArb = 0.05f;
    float distanceWeightArb = 0.0f;
    float divisorWeightArb = 0.6f;

    // pieces x rings^1.2, plus a small term that grows from a goal on an axis to one on a diagonal.
    // (The name is spelled so in stored configurations and logs.)
    float DartboardDiffculty(const std::vector<float>& p) const;
    // The adaptivity manager's default discrimination, the same for every item.
    float DartboardDiscriminatingPower(const std::vector<float>& p) const;
    // The chance of hitting the goal cell by picking a cell at random.
    float DartboardGuessingProbability(const std::vector<float>& p) const;

    // The degree term alone: 0 on an axis, 45 on a diagonal.
    static float DegreeTerm(float degree);
};

}  // namespace Spatium
