/*
 * Checks the shapes drawn on a round board in two layers. The BoardGeometry functions return plain
 * points, which are tested by their angle, radius and count without a world. DrawMeshes turns such
 * shapes into named scene objects kept in slots, so its tests create a World first and run frames
 * where objects have to disappear. The last test covers a line drawn as a stretched and turned
 * interface image.
 */
#include "games/common/BoardGeometry.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "games/common/AngleCalculator.h"
#include "games/common/DrawMeshes.h"

namespace Spatium {
namespace {

using namespace BoardGeometry;
using AngleCalculator::PositionToAngle2D;

TEST(BoardGeometry, BoundariesLieHalfAPieceEitherSideOfTheGoalDegree) {
    const auto ends = BoundaryLineEnds(5, 3, 0);
    ASSERT_EQ(ends.size(), 3u);
    // Three pieces are 120 degrees wide. With the goal centred on 0 the first boundary lies at 0 +
    // 60, and the others follow at 180 and 300.
    const float expected[] = {60, 180, 300};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(PositionToAngle2D(ends[static_cast<std::size_t>(i)]), expected[i], 1e-3f);
        EXPECT_NEAR(glm::length(glm::vec2(ends[static_cast<std::size_t>(i)])), 5, 1e-4f);
    }
    EXPECT_TRUE(BoundaryLineEnds(5, 0, 0).empty());
}

TEST(BoardGeometry, CirclesAndArcs) {
    const auto circle = CirclePoints(2, kThetaScale, 2);
    ASSERT_TRUE(circle);
    // Steps of 3.6 degrees make 100 to a turn, and one more point closes the circle.
    ASSERT_EQ(circle->size(), 101u);
    // The first point is one step past 0 and the last one step past a full turn: closed.
    EXPECT_NEAR(glm::distance(circle->front(), circle->back()), 0, 1e-4f);
    for (const auto& p : *circle) EXPECT_NEAR(glm::length(p), 2, 1e-4f);
    // The last argument picks an axis by index: 3 is beyond the three axes and gives no circle,
    // while 0 leaves x at 0.
    EXPECT_FALSE(CirclePoints(2, kThetaScale, 3));
    EXPECT_FLOAT_EQ(CirclePoints(2, kThetaScale, 0)->front().x, 0);

    // The count is the whole steps that fit into a piece, plus the starting point and the given
    // end point. For 3 pieces, 120 / 3.6 = 33.3, so 33 + 1 + 1 = 35.
    struct Case {
        int pieces;
        std::size_t points;
    } cases[] = {{2, 52}, {3, 35}, {8, 14}};
    for (const auto& c : cases) {
        EXPECT_EQ(ArcPoints(5, kThetaScale, c.pieces, 0, {1, 2, 0}).size(), c.points) << c.pieces;
    }
    // 8 pieces: 12 steps of 3.6 degrees, then the given end point.
    const auto arc = ArcPoints(5, kThetaScale, 8, 0, {1, 2, 0});
    EXPECT_NEAR(PositionToAngle2D(arc[12]), 43.2f, 1e-3f);
    // The end point keeps its x and y, but its z of 0 is replaced by the height the outline is
    // drawn at.
    EXPECT_EQ(arc.back(), glm::vec3(1, 2, kAntiZFightingPosition));
}

TEST(BoardGeometry, GoalOutlineOfTheInnermostRingAndTheShotCross) {
    // Radius 5 with two rings makes each ring 2.5 wide, so ring 1 reaches from 0 to 2.5 and its
    // inner corners 0 and 2 fall together at the centre. Four pieces are 90 degrees wide, which
    // puts the outer corners at 90 + 45 and 90 - 45.
    const GoalOutline ring1 = GoalOutlineOf(5, 4, 2, 90, 1, {1, 1, 0});
    EXPECT_NEAR(glm::length(ring1.corners[0] - glm::vec3(0, 0, kAntiZFightingPosition)), 0, 1e-6f);
    EXPECT_NEAR(glm::length(ring1.corners[2] - glm::vec3(0, 0, kAntiZFightingPosition)), 0, 1e-6f);
    EXPECT_NEAR(PositionToAngle2D(ring1.corners[1]), 135, 1e-3f);
    EXPECT_NEAR(PositionToAngle2D(ring1.corners[3]), 45, 1e-3f);
    EXPECT_NEAR(glm::length(glm::vec2(ring1.corners[1])), 2.5f, 1e-4f);
    for (const auto& p : ring1.innerArc) EXPECT_NEAR(glm::length(glm::vec2(p)), 0, 1e-6f);
    ASSERT_TRUE(ring1.crossHorizontal);
    // The arms of the cross reach 0.4 from the shot at (1, 1).
    EXPECT_EQ((*ring1.crossHorizontal)[0], glm::vec3(1.4f, 1, kAntiZFightingPosition));
    EXPECT_EQ((*ring1.crossVertical)[1], glm::vec3(1, 1.4f, kAntiZFightingPosition));

    const GoalOutline noShot = GoalOutlineOf(5, 4, 2, 90, 2, glm::vec3(0));
    EXPECT_FALSE(noShot.crossHorizontal);
    EXPECT_FALSE(noShot.crossVertical);
    EXPECT_NEAR(glm::length(glm::vec2(noShot.corners[0])), 2.5f, 1e-4f);
    // Compared exactly: the arc has to end on the corner itself, or the outline would show a gap.
    EXPECT_EQ(noShot.outerArc.back(), noShot.corners[1]);
}

TEST(DrawMeshes, DrawsNamedLinesIntoItsSlotsAndReplacesTheGoal) {
    Engine::World world;
    auto* drawer = Engine::GameObject::Create("Board")->AddComponent<DrawMeshes>();
    drawer->DrawLinesAndRings(5, 3, 2, 0);
    ASSERT_TRUE(drawer->lines[2]);
    EXPECT_FALSE(drawer->lines[3]);
    // Slots count from 0 but the names from 1.
    EXPECT_EQ(drawer->lines[0]->name(), "Line1");
    EXPECT_EQ(drawer->circles[1]->name(), "CircleZ");
    EXPECT_EQ(drawer->circles[1]->GetComponent<Engine::LineRenderer>()->positionCount(), 101);

    drawer->DrawLineGoal(5, 3, 2, 0, 2, glm::vec3(0));
    EXPECT_TRUE(drawer->goals[3]);
    EXPECT_FALSE(drawer->goals[4]);  // no cross for a shot at the origin
    EXPECT_EQ(drawer->goals[13]->name(), "GoalDot4");
    // Drawn while the first goal still stands. After the next frame GoalLine1 must still be found,
    // so clearing the old goal may not take the new one with it.
    drawer->DrawLineGoal(5, 3, 2, 0, 2, glm::vec3(1, 1, 0));
    EXPECT_EQ(drawer->goals[5]->name(), "GoalLine6");
    world.RunFrame(0.02f);
    EXPECT_EQ(world.Find("GoalLine1") != nullptr, true);

    drawer->DestroyLines();
    drawer->DestroyCircles();
    drawer->DestroyGoals();
    // The lookups by name come after a frame, which lets the removal take effect.
    world.RunFrame(0.02f);
    EXPECT_EQ(world.Find("Line1"), nullptr);
    EXPECT_EQ(world.Find("GoalDot1"), nullptr);

    // More pieces than slots are drawn up to the slots instead of writing past them.
    drawer->DrawLinesAndRings(5, 25, 21, 0);
    EXPECT_TRUE(drawer->lines[19]);
    EXPECT_TRUE(drawer->circles[19]);
}

TEST(DrawMeshes, InterfaceLineRunsFromStartToEnd) {
    Engine::World world;
    Engine::GameObject* parent = Engine::GameObject::Create("Map");
    Engine::GameObject* line = DrawMeshes::DrawUILine("Path", {0, 0, 0}, {0, 2, 0}, 0.5f, parent->transform(), nullptr, 0);
    EXPECT_EQ(line->name(), "Path");
    EXPECT_EQ(line->transform()->parent(), parent->transform());
    const auto* rect = line->GetComponent<Engine::RectTransform>();
    // The line is a box: its length of 2 becomes the width and its thickness the height. It is
    // placed at the midpoint (0, 1) and turned by 90 degrees to point from start to end.
    EXPECT_FLOAT_EQ(rect->sizeDelta.x, 2);
    EXPECT_FLOAT_EQ(rect->sizeDelta.y, 0.5f);
    EXPECT_EQ(rect->anchoredPosition, glm::vec2(0, 1));
    EXPECT_NEAR(line->transform()->localEulerAngles().z, 90, 1e-3f);
    EXPECT_EQ(line->GetComponent<Engine::Image>()->color, glm::vec4(0.6f, 0.6f, 0.6f, 1));
}

}  // namespace
}  // namespace Spatium
