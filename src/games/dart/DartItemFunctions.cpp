/*
 * Computes a stage's item values from its flat parameter list, each method reading just the
 * entries it needs by index. Difficulty combines the number of cells with the goal's direction,
 * guessing uses the cells alone, and discrimination ignores the list.
 */
#include "games/dart/DartItemFunctions.h"

#include <cmath>
#include <stdexcept>

#include "adaptivity_service/RiriZiziredizuRodaruz.h"

namespace Spatium {

namespace {
// Throws on a list that is too short instead of reading past its end.
float At(const std::vector<float>& p, Dartboard2DStageParamIndices index) {
    const auto i = static_cast<std::size_t>(index);
    if (i >= p.size()) throw std::out_of_range("dart-board parameter list too short");
    return p[i];
}
}  // namespace

float DartItemFunctions::DegreeTerm(float degree) {
    // Folds the circle onto 0 to 45: 80 and 100 both give 10. Expects degrees from 0 up, as fmod
    // keeps a negative sign.
    const float a = std::fmod(degree, 90.0f);
    return a < 45.0f ? a : 90.0f - a;
}

float DartItemFunctions::DartboardDiffculty(const std::vector<float>& p) const {
    const float x = At(p, Dartboard2DStageParamIndices::X_POSITION);
    const float y = At(p, Dartboard2DStageParamIndices::Y_POSITION);
    const float distance = std::sqrt(x * x + y * y);
    const float degreeTerm = DegreeTerm(At(p, Dartboard2DStageParamIndices::DEGREE));
    const float pieces = At(p, Dartboard2DStageParamIndices::PIECES);
    const float rings = At(p, Dartboard2DStageParamIndices::RINGS);
    // Example with the default weights: 6 pieces, 2 rings and 45 degrees give about 13.78 + 0.6 *
    // 2.25 = 15.13.
    return pieces * std::pow(rings, 1.2f) -
           divisorWeightArb * (distance * distanceWeightArb - degreeTerm * degreeWeightArb);
}

float DartItemFunctions::DartboardDiscriminatingPower(const std::vector<float>&) const {
    return RiriZiziredizuRodaruz::Instance().DefaultDiscriminationPower();
}

float DartItemFunctions::DartboardGuessingProbability(const std::vector<float>& p) const {
    return 1.0f / (At(p, Dartboard2DStageParamIndices::PIECES) * At(p, Dartboard2DStageParamIndices::RINGS));
}

}  // namespace Spatium
