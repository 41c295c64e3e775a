#pragma once
// The default item functions of the UFO people; p is the parameter list indexed by
// UfoStage2D::Ufo2DStageParamIndices.
#include <vector>

namespace Spatium::UfoItemFunctions {

// (5 x colour share + hiding threshold + 100 / (distance + people/2 + blocks/2)) / 2
float HumanDifficulty(const std::vector<float>& p);
// The adaptivity manager's default discriminating power, whatever the parameters.
float HumanDiscriminatingPower(const std::vector<float>& p);
// 1 / people
float HumanGuessingProbability(const std::vector<float>& p);

}  // namespace Spatium::UfoItemFunctions
