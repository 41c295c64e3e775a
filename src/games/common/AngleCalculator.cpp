/*
 * Converts between angles and points and compares angles across the jump from 360 to 0.
 */
#include "games/common/AngleCalculator.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Spatium::AngleCalculator {

namespace {
constexpr float kDegToRad = 0.017453292f;
constexpr float kRadToDeg = 57.29578f;
}  // namespace

float Mod360(float a) {
    // fmod keeps the sign of a: -30 stays -30 and becomes 330 below.
    float r = std::fmod(a, 360.0f);
    if (r < 0.0f) r += 360.0f;
    // A tiny negative remainder plus 360 rounds to 360 in float; that angle is 0.
    if (r >= 360.0f) r = 0.0f;
    return r;
}

float CompareDegrees(float a, float b) {
    if (a == b) return 0.0f;
    // Folds differences above 180 back: 350 and 10 differ by 340, giving 180 - |340 - 180| = 20.
    return 180.0f - std::fabs(std::fabs(a - b) - 180.0f);
}

bool AreDegreesInToleranceRange(float a, float b, float tolerance) {
    const double epsilon = tolerance == 0.0f ? std::numeric_limits<double>::denorm_min() : 0.0;
    return static_cast<double>(CompareDegrees(a, b)) <= static_cast<double>(tolerance) + epsilon;
}

glm::vec3 AngleToPosition2D(const glm::vec3& center, float radius, float angle) {
    const float rad = angle * kDegToRad;
    // Sine goes to x because 0 points along +y: 90 lands at center.x + radius.
    return {center.x + std::sin(rad) * radius, center.y + std::cos(rad) * radius, center.z};
}

float PositionToAngle2D(const glm::vec3& position) {
    const float x = position.x;
    const float y = position.y;
    const float length = std::sqrt(x * x + y * y);
    if (length < 1e-15f) return 0.0f;
    // Rounding may push the quotient just past 1, where acos returns NaN.
    const float cosine = std::clamp(y / length, -1.0f, 1.0f);
    const float angle = std::acos(cosine) * kRadToDeg;
    // acos covers only 0 to 180, so the left half is mirrored: (-1, 0) gives 270.
    return x < 0.0f ? 360.0f - angle : angle;
}

}  // namespace Spatium::AngleCalculator
