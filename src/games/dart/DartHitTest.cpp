/*
 * Decides hits in polar form, first by the point's angle and then by its distance from the board's
 * centre at the origin.
 */
#include "games/dart/DartHitTest.h"

#include "games/common/AngleCalculator.h"
#include "games/dart/Dartboard2D.h"

namespace Spatium {

bool IsDartHit(const glm::vec3& point, float degree, float tolerance, float radius, std::int32_t rings,
               std::int32_t currentRing) {
    if (!AngleCalculator::AreDegreesInToleranceRange(AngleCalculator::PositionToAngle2D(point), degree, tolerance)) {
        return false;
    }
    // Example: radius 5 and 2 rings give a width of 2.5, so ring 2 takes distances between 2.5 and
    // 5. Rings count from 1, and the length includes z, so points belong in the plane z = 0.
    const float ringWidth = radius / static_cast<float>(rings);
    const float distance = glm::length(point);
    return ringWidth * static_cast<float>(currentRing - 1) < distance &&
           distance < ringWidth * static_cast<float>(currentRing);
}

bool IsDartHit(const glm::vec3& point, const Dartboard2D& stage) {
    return IsDartHit(point, stage.Degree(), stage.Tolerance(), stage.Radius(), stage.Rings(), stage.CurrentRing());
}

bool IsOnBoard(const glm::vec3& point, float radius) { return glm::length(point) < radius; }

}  // namespace Spatium
