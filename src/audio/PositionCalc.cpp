/*
 * Normalises a position in an origin-centred box to 0 to 1 per axis. The axis type becomes a mask,
 * unused axes are replaced by values that pass every check and come out as 0, and only then are
 * sizes and bounds tested, so bad input on an unused axis does no harm.
 */
#include "audio/PositionCalc.h"

#include <stdexcept>

#include "engine/core/Log.h"

namespace Spatium {
namespace {

struct AxisMask {
    bool x, y, z;
};

AxisMask MaskOf(AxisType axisType) {
    switch (axisType) {
        case AxisType::X: return {true, false, false};
        case AxisType::Y: return {false, true, false};
        case AxisType::Z: return {false, false, true};
        case AxisType::XY: return {true, true, false};
        case AxisType::XZ: return {true, false, true};
        case AxisType::ZY: return {false, true, true};
        case AxisType::XYZ: return {true, true, true};
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    throw std::invalid_argument("Unknown axis type");
}

// Bounds are compared in double precision, edges included. Written so that NaN fails too.
bool Inside(float position, float reference) {
    const double half = static_cast<double>(reference) / 2.0;
    const double p = position;
    return p >= -half && p <= half;
}

}  // namespace

glm::vec3 PositionCalc::GetPositionFromVector(AxisType axisType, glm::vec3 playerPosition, glm::vec3 referenceSize) {
    const AxisMask mask = MaskOf(axisType);
    glm::vec3 p = playerPosition;
    glm::vec3 r = referenceSize;
    // An axis outside the set maps to 0: position -1 in a reference of 2.
    if (!mask.x) { p.x = -1.0f; r.x = 2.0f; }
    if (!mask.y) { p.y = -1.0f; r.y = 2.0f; }
    if (!mask.z) { p.z = -1.0f; r.z = 2.0f; }

    // The negated comparison rejects NaN as well, and the test keeps the division below from
    // dividing by 0.
    if (!(r.x > 0.0f) || !(r.y > 0.0f) || !(r.z > 0.0f)) {
        throw std::invalid_argument("One coordinate of referenceSize is 0 or below. Only positive sizes are allowed");
    }
    if (!Inside(p.x, r.x) || !Inside(p.y, r.y) || !Inside(p.z, r.z)) {
        throw std::out_of_range("One position value is outside of the reference");
    }

    // Shifts the box to start at 0, then scales it: position 1 in a size of 4 gives (1 + 2) / 4 =
    // 0.75, and the edges -2 and 2 give 0 and 1.
    const glm::vec3 result = (p + r / 2.0f) / r;
    // These checks only log; the result is returned as computed, without clamping.
    if (result.x < 0.0f || result.x > 1.0f) Engine::Log::Warning("<color=red>Out of Range</color> x-Position not in 0 - 1");
    if (result.y < 0.0f || result.y > 1.0f) Engine::Log::Warning("<color=red>Out of Range</color> y-Position not in 0 - 1");
    if (result.z < 0.0f || result.z > 1.0f) Engine::Log::Warning("<color=red>Out of Range</color> z-Position not in 0 - 1");
    return result;
}

}  // namespace Spatium
