#pragma once
// The points of the board's shapes: piece boundaries, ring circles, the goal cell's outline with
// its corners, arcs and the shot cross. Pure arithmetic, so the drawing can be checked without a
// renderer.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

namespace Spatium::BoardGeometry {

// The z of the goal shapes, in front of the board at z = 0.
inline constexpr float kAntiZFightingPosition = -0.05f;
// The step of circle drawing as a fraction of a full turn.
inline constexpr float kThetaScale = 0.01f;

// The outer ends of the piece boundaries from the centre, one per piece, at degree ± half a piece,
// ± three halves, ...
std::vector<glm::vec3> BoundaryLineEnds(float radius, std::int32_t pieces, float degree);

// A closed circle around axis 0 (x), 1 (y) or 2 (z); none for any other axis.
std::optional<std::vector<glm::vec3>> CirclePoints(float radius, float thetaScale, int axis);

// An arc of about one piece running clockwise from rotation (radians), closed at endPosition.
std::vector<glm::vec3> ArcPoints(float radius, float thetaScale, std::int32_t pieces, float rotationRadians,
                                 const glm::vec3& endPosition);

struct GoalOutline {
    // P1 inner and P2 outer at degree + half a piece, P3 inner and P4 outer at degree - half.
    std::array<glm::vec3, 4> corners{};
    std::array<glm::vec3, 2> radialSide1{};  // P1 to P2
    std::array<glm::vec3, 2> radialSide2{};  // P3 to P4
    std::vector<glm::vec3> outerArc;         // ends at P2
    std::vector<glm::vec3> innerArc;         // ends at P1; a point at the centre for ring 1
    // The shot cross, arms 0.4 long; none for a shot point of exactly (0, 0, 0).
    std::optional<std::array<glm::vec3, 2>> crossHorizontal;
    std::optional<std::array<glm::vec3, 2>> crossVertical;
};

GoalOutline GoalOutlineOf(float radius, std::int32_t pieces, std::int32_t rings, float degree,
                          std::int32_t currentRing, const glm::vec3& shot, float thetaScale = kThetaScale);

// The four vertices of each filled piece (one degree inset on each side), around (0, 0, -1).
std::vector<std::array<glm::vec3, 4>> PieceQuadrangles(std::int32_t pieces, float degree);

}  // namespace Spatium::BoardGeometry
