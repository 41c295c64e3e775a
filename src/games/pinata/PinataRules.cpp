/*
 * Turns choices, targets and tolerances on a normalised axis into hits, scores and scene
 * positions. The functions share no state, so a result depends on the arguments alone. A choice
 * passes through SelectedValue, CheckHit and CalcScore; ReplaySpawnValue picks the value at which
 * the replay shows the pinata, and CalcSpawnPosition turns a value into a place.
 */
#include "games/pinata/PinataRules.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace Spatium::PinataRules {

using Tarvex::AbilityType;

AbilityType AbilityFor(AxisType axis) {
    switch (axis) {
        case AxisType::X: return AbilityType::PINATA_MODE1D_X;
        case AxisType::Y: return AbilityType::PINATA_MODE1D_Y;
        case AxisType::Z: return AbilityType::PINATA_MODE1D_Z;
        default: return AbilityType::PINATA_MODE1D_XYZ;
    }
}

float AxisExtent(AxisType axis, const glm::vec3& scale) {
    switch (axis) {
        case AxisType::Y: return scale.y;
        case AxisType::Z: return scale.z;
        default: return scale.x;
    }
}

// X and Z are divided by half the extent: with a scale of 6, z = 1.5 gives 1.5 / 6 x 2 = 0.5. Y is
// passed through, so it must arrive normalised already.
float SelectedValue(AxisType axis, const glm::vec3& selected, const glm::vec3& scale) {
    switch (axis) {
        case AxisType::X: return selected.z / scale.x * 2.0f;
        case AxisType::Y: return selected.y;
        case AxisType::Z: return selected.z / scale.z * 2.0f;
        default: return 0.0f;
    }
}

bool CheckHit(float selectedValue, float targetValue, float tolerance) {
    return std::fabs(selectedValue - targetValue) <= tolerance + 0.001f;
}

std::int32_t CalcScore(bool hit, float selectedValue, float targetValue, float tolerance, bool advanced) {
    if (!hit) return 0;
    if (!advanced) return 100;
    // A tolerance of 0 would make 0/0 here; a hit then lies on the target.
    const float closeness =
        tolerance > 0.0f ? std::clamp(1.0f - std::fabs(selectedValue - targetValue) / tolerance, 0.0f, 1.0f) : 1.0f;
    // With tolerance 0.4 and a distance of 0.2, closeness is 0.5 and the score 50 + floor(0.55 x
    // 50) = 77. From a closeness of about 0.91 upward the factor 1.1 reaches the cap and gives
    // 100.
    return 50 + static_cast<std::int32_t>(std::floor(std::min(closeness * 1.1f, 1.0f) * 50.0f));
}

float ReplaySpawnValue(AxisType axis, bool hit, float selectedValue, float targetValue) {
    constexpr float kClearMiss = 0.35f;
    const float distance = selectedValue - targetValue;
    const float sign = distance < 0.0f ? -1.0f : 1.0f;
    const bool nearMiss = !hit && std::fabs(distance) < kClearMiss;
    if (axis == AxisType::Y) {
        // Heights run against the values: the offset away from the choice is negated as well.
        if (nearMiss) return -(targetValue - sign * (kClearMiss - std::fabs(distance)));
        return -targetValue;
    }
    if (hit) return selectedValue;
    // Choice 0.5 and target 0.3: the distance is 0.2, so the value is 0.3 - 0.15 = 0.15, which
    // lies 0.35 from the choice.
    if (nearMiss) return targetValue - sign * (kClearMiss - std::fabs(distance));
    return targetValue;
}

glm::vec3 TargetPosition(AxisType axis, float t, const glm::vec3& s) {
    switch (axis) {
        case AxisType::X: return {-0.5f * t * s.x, 0.0f, 0.0f};
        case AxisType::Y: return {0.0f, -0.5f * t * s.y, 0.0f};
        case AxisType::Z: return {0.0f, 0.0f, 0.5f * t * s.z};
        default: return glm::vec3(0.0f);
    }
}

glm::vec3 CalcSpawnPosition(AxisType axis, float v, const glm::vec3& s) {
    switch (axis) {
        case AxisType::Z: return {0.4f, 1.9f, s.z * v * 0.5f + 1.15f};
        // With s.y = 6 the height is 4 + 3v: -1 hangs at 1 and +1 at 7.
        case AxisType::Y: return {1.0f, s.y * 0.5f * v + s.y * 0.5f + 1.0f, 8.0f};
        case AxisType::X: return {0.4f, 1.9f, s.x * v * 0.5f};
        default:
            Engine::Log::Warning("An axis other than X, Y, Z seems to be active. Spawn position was not calculated");
            return glm::vec3(0.0f);
    }
}

}  // namespace Spatium::PinataRules
