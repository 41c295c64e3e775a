/*
 * Checks the dart game's aiming arithmetic with fixed inputs and results worked out by hand. The
 * functions get all they need as arguments, so no world is set up and the tests can run in any
 * order. They cover the pointer's share of the window, the waiting dart's place and the limits on
 * marker and cursor.
 */
#include "games/dart/AimingMath.h"

#include <cmath>

#include <gtest/gtest.h>

namespace Spatium {
namespace {

using namespace AimingMath;

TEST(AimingMath, VectorPercentStaysFiniteForAMinimisedWindow) {
    EXPECT_EQ(GetVectorPercent({640, 180, 0}, {1280, 720}), glm::vec2(0.5f, 0.25f));
    for (const glm::vec2 size : {glm::vec2(0, 0), glm::vec2(0, 720), glm::vec2(1280, 0)}) {
        const glm::vec2 p = GetVectorPercent({640, 180, 0}, size);
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << size.x << "x" << size.y;
    }
    // Each axis is handled alone: the zero width gives 0, while the height still gives 180 / 720 =
    // 0.25.
    EXPECT_EQ(GetVectorPercent({640, 180, 0}, {0, 720}), glm::vec2(0.0f, 0.25f));
}

TEST(AimingMath, WaitingDartFollowsThePointerInASmallSquare) {
    EXPECT_EQ(DartWaitingPosition({0, 0}), glm::vec3(5.5f, -4, -1));
    // A full sweep of the pointer moves the dart 1.5 in x and in y; z stays at -1.
    EXPECT_EQ(DartWaitingPosition({1, 1}), glm::vec3(7, -2.5f, -1));
}

TEST(AimingMath, MarkerPushedOutwardStopsOnTheLimitCircle) {
    // (6, 8) is 10 from the centre. The ratio 6 / 8 = 0.75 must survive, so the marker is pulled
    // back along its own direction, not cut per axis.
    const glm::vec3 clamped = ClampMarkerToBoard({6, 8, -0.1f});
    EXPECT_NEAR(glm::length(glm::vec2(clamped)), kMarkerLimit, 1e-5f);
    EXPECT_NEAR(clamped.x / clamped.y, 0.75f, 1e-5f);
    EXPECT_FLOAT_EQ(clamped.z, -0.1f);
    EXPECT_EQ(ClampMarkerToBoard({1, 2, -0.1f}), glm::vec3(1, 2, -0.1f));
}

TEST(AimingMath, CursorStepsOutwardAreDroppedAtTheArenaLimit) {
    // scale 0.8: limit 2.5
    const glm::vec3 step(0.1f, -0.1f, 0.1f);
    EXPECT_EQ(LimitCursorStep({0, 0, 0}, step, 0.8f), step);
    // Each axis is judged by itself: x and y stand at the limit and lose their step, z at 2.4
    // keeps it.
    EXPECT_EQ(LimitCursorStep({2.5f, -2.5f, 2.4f}, step, 0.8f), glm::vec3(0, 0, 0.1f));
    // Inward steps are kept at the limit.
    EXPECT_EQ(LimitCursorStep({2.5f, -2.5f, 3}, -step, 0.8f), glm::vec3(-0.1f, 0.1f, -0.1f));
}

}  // namespace
}  // namespace Spatium
