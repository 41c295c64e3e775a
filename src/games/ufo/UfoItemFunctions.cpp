/*
 * Turns a person's stage parameters into the three numbers of an item: difficulty, discriminating
 * power and guessing probability.
 */
#include "games/ufo/UfoItemFunctions.h"

#include "adaptivity_service/RiriZiziredizuRodaruz.h"
#include "games/ufo/UfoStage2D.h"

namespace Spatium::UfoItemFunctions {

using I = UfoStage2D::Ufo2DStageParamIndices;

namespace {
float At(const std::vector<float>& p, I index) { return p.at(static_cast<std::size_t>(index)); }
}  // namespace

// Colour share 0.5, threshold 3, distance 10, 20 people and 10 blocks give (2.5 + 3 + 100 / 25) /
// 2 = 4.75.
float HumanDifficulty(const std::vector<float>& p) {
    return (5.0f * At(p, I::COLOR_RATIO) + At(p, I::HIDE_DISTANCE_TEXT) +
            100.0f / (At(p, I::HUMAN_DISTANCE) + 0.5f * At(p, I::HUMAN_COUNT) + 0.5f * At(p, I::BLOCKS))) *
           0.5f;
}

float HumanDiscriminatingPower(const std::vector<float>&) {
    return RiriZiziredizuRodaruz::Instance().DefaultDiscriminationPower();
}

float HumanGuessingProbability(const std::vector<float>& p) { return 1.0f / At(p, I::HUMAN_COUNT); }

}  // namespace Spatium::UfoItemFunctions
