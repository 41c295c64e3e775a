/*
 * Checks whether a point lies in the goal cell, and whether it lies on the board at all. Points
 * just inside, just outside and exactly on the borders show that the ring borders and the board's
 * edge do not count.
 */
#include "games/dart/DartHitTest.h"

#include <gtest/gtest.h>

#include "games/common/AngleCalculator.h"
#include "games/dart/Dartboard2D.h"

namespace Spatium {
namespace {

using AngleCalculator::AngleToPosition2D;

// Four pieces are 90 degrees wide each, so the goal piece runs from 45 to 135: 46 and 134 hit, 44
// and 136 miss.
TEST(DartHitTest, GoalCellOfAThreeRingBoard) {
    // 4 pieces, 3 rings, goal piece centred on 90 degrees, goal ring 2 (distances 5/3 .. 10/3).
    const Dartboard2D board(90, 3, 4, 5, 2);
    const glm::vec3 o(0);
    struct Case {
        float angle, distance;
        bool hit;
    } cases[] = {{90, 2.5f, true},   {46, 2.5f, true},    {134, 2.0f, true},   {44, 2.5f, false},
                 {136, 2.5f, false}, {90, 1.6f, false},   {90, 3.4f, false},   {270, 2.5f, false},
                 {90, 5.0f / 3.0f, false}, {90, 10.0f / 3.0f, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(IsDartHit(AngleToPosition2D(o, c.distance, c.angle), board), c.hit)
            << c.angle << " deg at " << c.distance;
    }
}

TEST(DartHitTest, InnermostRingAndAGoalPieceAcrossZero) {
    // 3 pieces around 0: the piece spans 300..60 through 0.
    struct Case {
        glm::vec3 point;
        bool hit;
    } cases[] = {{{0, 2, 0}, true}, {{-1, 1, 0}, true}, {{0, 0, 0}, false}, {{0, 5, 0}, false}, {{0, -2, 0}, false}};
    // Angle 0 points up here, so (0, 2) hits and (0, -2) misses. The exact centre and the edge at
    // 5 miss too.
    for (const auto& c : cases) {
        EXPECT_EQ(IsDartHit(c.point, 0, 60, 5, 1, 1), c.hit) << c.point.x << "," << c.point.y;
    }
}

TEST(DartHitTest, OnlyPointsStrictlyInsideTheBoardAreOnIt) {
    // The length of (3, 3.9) is about 4.92, while (3, 4) is exactly 5 and already off.
    EXPECT_TRUE(IsOnBoard({3, 3.9f, 0}, 5));
    EXPECT_FALSE(IsOnBoard({3, 4, 0}, 5));
    EXPECT_FALSE(IsOnBoard({0, 0, 5}, 5));  // the length counts z as well
}

}  // namespace
}  // namespace Spatium
