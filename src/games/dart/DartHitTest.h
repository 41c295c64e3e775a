#pragma once
// Whether a shot point lies in the goal cell of a board, and whether a point is on the board.
#include <cstdint>

#include <glm/glm.hpp>

namespace Spatium {

class Dartboard2D;

// Hit when the point's angle is within tolerance of degree and its distance from the centre lies
// strictly between the goal ring's inner and outer radius: a shot on a ring boundary misses.
bool IsDartHit(const glm::vec3& point, float degree, float tolerance, float radius, std::int32_t rings,
               std::int32_t currentRing);
bool IsDartHit(const glm::vec3& point, const Dartboard2D& stage);

// Strictly inside the board's outer circle.
bool IsOnBoard(const glm::vec3& point, float radius);

}  // namespace Spatium
