/*
 * Computes the board's outlines as plain point lists, placing points by the angle convention of
 * AngleCalculator except in CirclePoints. Everything is centred on the origin, and half a piece's
 * angle is the basic unit. GoalOutlineOf combines the rest: it finds the goal cell's corners
 * first, then lets ArcPoints run between them.
 */
#include "games/common/BoardGeometry.h"

#include <cmath>

#include "games/common/AngleCalculator.h"

namespace Spatium::BoardGeometry {

using AngleCalculator::AngleToPosition2D;
using AngleCalculator::Mod360;

namespace {
constexpr float kTwoPi = 6.2831853f;
constexpr float kDegToRad = 0.017453292f;

// One more than the steps in a full turn: 0.01 gives 101. thetaScale must be above 0.
int PointCount(float thetaScale) { return static_cast<int>(1.0f / thetaScale + 1.0f); }
float HalfPiece(std::int32_t pieces) { return 360.0f / static_cast<float>(pieces) * 0.5f; }
}  // namespace

std::vector<glm::vec3> BoundaryLineEnds(float radius, std::int32_t pieces, float degree) {
    std::vector<glm::vec3> ends;
    if (pieces <= 0) return ends;
    const float a = HalfPiece(pieces);
    for (std::int32_t i = 1; i <= pieces; ++i) {
        // With 20 pieces and degree 0, a is 9 and the ends lie at 9, 27 and so on up to 351.
        const float angle = Mod360(2.0f * a * static_cast<float>(i) + degree - a);
        ends.push_back(AngleToPosition2D({0.0f, 0.0f, -0.0001f}, radius, angle));
    }
    return ends;
}

std::optional<std::vector<glm::vec3>> CirclePoints(float radius, float thetaScale, int axis) {
    if (axis < 0 || axis > 2) return std::nullopt;
    const int n = PointCount(thetaScale);
    std::vector<glm::vec3> points;
    points.reserve(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k) {
        // Starts one step in, so at 0.01 the last of the 101 points stands at 1.01 turns, on top
        // of the first, and closes the line.
        const float phi = static_cast<float>(k + 1) * thetaScale * kTwoPi;
        const float c = std::cos(phi) * radius;
        const float s = std::sin(phi) * radius;
        if (axis == 2) points.emplace_back(c, s, 0.0f);
        else if (axis == 1) points.emplace_back(s, 0.0f, c);
        else points.emplace_back(0.0f, s, c);
    }
    return points;
}

std::vector<glm::vec3> ArcPoints(float radius, float thetaScale, std::int32_t pieces, float rotationRadians,
                                 const glm::vec3& endPosition) {
    // Whole steps per piece: 101 / 20 = 5 steps of 3.6 degrees make 18, one piece. Where the
    // division leaves a remainder, the end point bridges the gap.
    const int m = pieces > 0 ? PointCount(thetaScale) / pieces : 0;
    std::vector<glm::vec3> points;
    points.reserve(static_cast<std::size_t>(m + 2));
    for (int k = 0; k <= m; ++k) {
        const float theta = rotationRadians + static_cast<float>(k) * thetaScale * kTwoPi;
        points.emplace_back(std::sin(theta) * radius, std::cos(theta) * radius, kAntiZFightingPosition);
    }
    points.emplace_back(endPosition.x, endPosition.y, kAntiZFightingPosition);
    return points;
}

GoalOutline GoalOutlineOf(float radius, std::int32_t pieces, std::int32_t rings, float degree,
                          std::int32_t currentRing, const glm::vec3& shot, float thetaScale) {
    const float a = HalfPiece(pieces);
    const glm::vec3 centre(0.0f, 0.0f, kAntiZFightingPosition);
    // rings must not be 0. Radius 5 with 5 rings puts ring 3 between 2 and 3.
    const float ringWidth = radius / static_cast<float>(rings);
    const float rIn = ringWidth * static_cast<float>(currentRing - 1);
    const float rOut = ringWidth * static_cast<float>(currentRing);

    GoalOutline out;
    out.corners = {AngleToPosition2D(centre, rIn, degree + a), AngleToPosition2D(centre, rOut, degree + a),
                   AngleToPosition2D(centre, rIn, degree - a), AngleToPosition2D(centre, rOut, degree - a)};
    out.radialSide1 = {out.corners[0], out.corners[1]};
    out.radialSide2 = {out.corners[2], out.corners[3]};
    // ArcPoints wants radians. Both arcs start at the degree - a side and grow towards the corners
    // at degree + a, which are passed as their ends.
    const float rotation = (degree - a) * kDegToRad;
    out.outerArc = ArcPoints(rOut, thetaScale, pieces, rotation, out.corners[1]);
    out.innerArc = ArcPoints(rIn, thetaScale, pieces, rotation, out.corners[0]);
    if (shot != glm::vec3(0.0f)) {
        const float z = kAntiZFightingPosition;
        out.crossHorizontal = std::array<glm::vec3, 2>{glm::vec3(shot.x + 0.4f, shot.y, z), glm::vec3(shot.x - 0.4f, shot.y, z)};
        out.crossVertical = std::array<glm::vec3, 2>{glm::vec3(shot.x, shot.y - 0.4f, z), glm::vec3(shot.x, shot.y + 0.4f, z)};
    }
    return out;
}

std::vector<std::array<glm::vec3, 4>> PieceQuadrangles(std::int32_t pieces, float degree) {
    std::vector<std::array<glm::vec3, 4>> quads;
    if (pieces <= 0) return quads;
    const float a = HalfPiece(pieces);
    const glm::vec3 centre(0.0f, 0.0f, -1.0f);
    for (std::int32_t i = 1; i <= pieces; ++i) {
        const float b = 2.0f * a * static_cast<float>(i) + degree;
        // The inset follows Mod360, so values may reach 361 or -1, which sine and cosine accept.
        // For 20 pieces at degree 0, the first piece spans 10 to 26.
        const float alpha1 = Mod360(b - a) + 1.0f;
        const float alpha2 = Mod360(b + a) - 1.0f;
        // Inner, outer, outer, inner: this order walks round the edge without crossing the quad.
        quads.push_back({AngleToPosition2D(centre, 1.0f, alpha1), AngleToPosition2D(centre, 4.0f, alpha1),
                         AngleToPosition2D(centre, 4.0f, alpha2), AngleToPosition2D(centre, 1.0f, alpha2)});
    }
    return quads;
}

}  // namespace Spatium::BoardGeometry
