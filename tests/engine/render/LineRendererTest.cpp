#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/LineRenderer.h"

namespace Engine {
namespace {

class LineRendererTest : public ::testing::Test {
protected:
    void SetUp() override { line = world.CreateObject("Line")->AddComponent<LineRenderer>(); }
    World world;
    LineRenderer* line = nullptr;
};

TEST_F(LineRendererTest, StripFacesTheViewerAndTapersFromStartToEndWidth) {
    line->SetPositions({{0, 0, 0}, {1, 0, 0}, {3, 0, 0}});
    line->startWidth = 0.4f;
    line->endWidth = 0.1f;
    ViewInfo view;
    view.position = {1, 0, -10};  // in front, looking along +Z
    std::vector<ImmediateVertex> out;
    line->BuildGeometry(view, out);
    ASSERT_EQ(out.size(), 12u);  // two segments, two triangles each
    for (const auto& v : out) EXPECT_NEAR(v.position.z, 0.0f, 1e-6f);  // across the view, not towards it
    // Width by length along the line: 0.4 at x = 0, 0.3 at x = 1 (a third of the way), 0.1 at x = 3.
    auto widthAt = [&](float x) {
        float lo = 1e9f, hi = -1e9f;
        for (const auto& v : out) {
            if (std::abs(v.position.x - x) < 1e-5f) {
                lo = std::min(lo, v.position.y);
                hi = std::max(hi, v.position.y);
            }
        }
        return hi - lo;
    };
    EXPECT_NEAR(widthAt(0.0f), 0.4f, 1e-5f);
    EXPECT_NEAR(widthAt(1.0f), 0.3f, 1e-5f);
    EXPECT_NEAR(widthAt(3.0f), 0.1f, 1e-5f);
}

TEST_F(LineRendererTest, LocalPointsFollowTheTransformAndLoopsClose) {
    line->useWorldSpace = false;
    line->loop = true;
    line->SetPositions({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
    line->transform()->SetPosition({10, 0, 0});
    std::vector<ImmediateVertex> out;
    line->BuildGeometry(ViewInfo{{10, 0, -5}}, out);
    ASSERT_EQ(out.size(), 18u);  // three segments with the closing one
    for (const auto& v : out) EXPECT_GT(v.position.x, 9.9f);
}

TEST_F(LineRendererTest, PointsAreCheckedAndTooFewDrawNothing) {
    std::vector<ImmediateVertex> out;
    line->SetPositionCount(1);
    line->BuildGeometry(ViewInfo{}, out);
    EXPECT_TRUE(out.empty());
    EXPECT_THROW(line->SetPosition(1, {0, 0, 0}), std::out_of_range);
    EXPECT_THROW(line->GetPosition(-1), std::out_of_range);
    line->SetPosition(0, {2, 0, 0});
    line->SetPositionCount(3);  // new points copy the last one
    EXPECT_EQ(line->GetPosition(2), glm::vec3(2, 0, 0));
}

}  // namespace
}  // namespace Engine
