#pragma once
// Angle arithmetic of the dart board. Angles are degrees, measured from +y (screen up) and growing
// clockwise towards +x; the board lies in the plane z = 0.
#include <glm/glm.hpp>

namespace Spatium::AngleCalculator {

// The remainder of a by 360, moved into [0, 360).
float Mod360(float a);

// The smaller angular distance of two angles given in [0, 360); exactly 0 for equal angles.
float CompareDegrees(float a, float b);

// True when the angular distance is at most tolerance; a tolerance of 0 admits only distance 0.
bool AreDegreesInToleranceRange(float a, float b, float tolerance);

// The point at this angle and distance from center, in center's z plane.
glm::vec3 AngleToPosition2D(const glm::vec3& center, float radius, float angle);

// The angle of (position.x, position.y) in [0, 360); the origin gives 0. z is ignored.
float PositionToAngle2D(const glm::vec3& position);

}  // namespace Spatium::AngleCalculator
