/*
 * Checks the degree arithmetic for round boards: wrapping, distance, tolerance and conversion
 * between angles and positions. Angles start at 0 straight up and grow clockwise, so 90 lies to
 * the right. Most checks run from small tables of cases, and a final loop sends angles through
 * both conversions and back.
 */
#include "games/common/AngleCalculator.h"

#include <gtest/gtest.h>

namespace Spatium {
namespace {

using namespace AngleCalculator;

TEST(AngleCalculator, Mod360MovesEveryAngleIntoOneTurn) {
    // The last case is the delicate one: -1e-6 + 360 rounds to exactly 360 in a float, yet the
    // result must stay below 360, so it has to come out as 0.
    struct Case {
        float in, out;
    } cases[] = {{0, 0}, {360, 0}, {725, 5}, {-90, 270}, {-360, 0}, {359.5f, 359.5f}, {-1e-6f, 0}};
    for (const auto& c : cases) {
        const float r = Mod360(c.in);
        EXPECT_NEAR(r, c.out, 1e-4f) << c.in;
        EXPECT_GE(r, 0.0f) << c.in;
        EXPECT_LT(r, 360.0f) << c.in;
    }
}

TEST(AngleCalculator, CompareDegreesTakesTheShorterWayRound) {
    // 350 and 10 differ by 340, and the way through 0 is 360 - 340 = 20. No distance can exceed
    // 180.
    struct Case {
        float a, b, distance;
    } cases[] = {{350, 10, 20}, {10, 350, 20}, {10, 10, 0}, {0, 180, 180}, {90, 270, 180}, {0, 359, 1}, {45, 100, 55}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(CompareDegrees(c.a, c.b), c.distance) << c.a << " " << c.b;
}

TEST(AngleCalculator, ToleranceRangeIncludesItsEdgeAndZeroAdmitsOnlyEqualAngles) {
    EXPECT_TRUE(AreDegreesInToleranceRange(350, 10, 20));
    // From 350 to 10.5 is 20.5, just over the tolerance; exactly 20 still counts as inside.
    EXPECT_FALSE(AreDegreesInToleranceRange(350, 10.5f, 20));
    EXPECT_TRUE(AreDegreesInToleranceRange(42, 42, 0));
    EXPECT_FALSE(AreDegreesInToleranceRange(42, 42.001f, 0));
    // Half a piece of a 3-piece board: the goal piece of degree 0 spans 300..60 through 0.
    EXPECT_TRUE(AreDegreesInToleranceRange(300, 0, 60));
    EXPECT_TRUE(AreDegreesInToleranceRange(59.9f, 0, 60));
    EXPECT_FALSE(AreDegreesInToleranceRange(60.1f, 0, 60));
}

TEST(AngleCalculator, PositionAndAngleConvertBothWays) {
    // Only x and y decide the angle, as the case with z = 7 shows. The centre has no direction and
    // is defined as 0.
    struct Case {
        glm::vec3 position;
        float angle;
    } cases[] = {{{0, 1, 0}, 0},   {{1, 0, 0}, 90},  {{0, -1, 0}, 180}, {{-1, 0, 0}, 270},
                 {{1, 1, 7}, 45},  {{-1, 1, 0}, 315}, {{0, 0, 0}, 0},    {{0, 0, 3}, 0}};
    for (const auto& c : cases) {
        EXPECT_NEAR(PositionToAngle2D(c.position), c.angle, 1e-3f) << c.position.x << "," << c.position.y;
    }

    const glm::vec3 east = AngleToPosition2D(glm::vec3(0), 5, 90);
    EXPECT_NEAR(east.x, 5, 1e-5f);
    EXPECT_NEAR(east.y, 0, 1e-5f);
    // Two units straight down from (1, 2) is (1, 0); z is taken over from the centre.
    const glm::vec3 shifted = AngleToPosition2D({1, 2, -0.05f}, 2, 180);
    EXPECT_NEAR(shifted.x, 1, 1e-5f);
    EXPECT_NEAR(shifted.y, 0, 1e-5f);
    EXPECT_FLOAT_EQ(shifted.z, -0.05f);

    // Steps of 17 run from 0 to 357 and so pass through all four quadrants.
    for (float angle = 0; angle < 360; angle += 17) {
        EXPECT_NEAR(PositionToAngle2D(AngleToPosition2D(glm::vec3(0), 3, angle)), angle, 1e-3f);
    }
}

}  // namespace
}  // namespace Spatium
