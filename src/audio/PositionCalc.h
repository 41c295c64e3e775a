#pragma once
// Maps a position inside a reference box centred at the origin onto 0 to 1 per axis of an axis
// set; the axes outside the set give 0.
#include <glm/vec3.hpp>

#include "audio/AxisType.h"

namespace Spatium {

class PositionCalc {
public:
    // Throws std::invalid_argument when a used reference component is 0 or below (or not a
    // number) and std::out_of_range when a used position component lies outside its reference.
    static glm::vec3 GetPositionFromVector(AxisType axisType, glm::vec3 playerPosition, glm::vec3 referenceSize);
};

}  // namespace Spatium
