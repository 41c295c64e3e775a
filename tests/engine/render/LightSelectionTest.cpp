/*
 * Tests how lights are chosen for a box and how a large mesh is cut into boxes that can be lit
 * separately. A light is listed if its culling mask includes the layer and its volume reaches the
 * box; the result is one packed 32-bit value read back through Count, Index and Directional.
 * Indices refer to positions in the input vector. The mesh tests check that the chunks are a pure
 * regrouping of the original triangles.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/render/LightSelection.h"
#include "engine/render/MeshChunks.h"
#include "engine/render/Primitives.h"

namespace Engine {
namespace {

// Fields not set here keep their defaults, and the list tests rely on the default culling mask
// letting layers 0 and 3 through.
LightVolume Point(const glm::vec3& at, float range) {
    LightVolume l;
    l.position = at;
    l.range = range;
    return l;
}

// The cone is stored as the cosine and sine of its half angle, measured from the axis to the edge,
// with a direction of unit length.
LightVolume Spot(const glm::vec3& at, const glm::vec3& direction, float range, float halfAngleDegrees) {
    LightVolume l = Point(at, range);
    l.spot = true;
    l.direction = glm::normalize(direction);
    l.cosHalfAngle = std::cos(glm::radians(halfAngleDegrees));
    l.sinHalfAngle = std::sin(glm::radians(halfAngleDegrees));
    return l;
}

// The second argument is half the side, so a value of 1 gives a box 2 units wide.
Bounds Box(const glm::vec3& centre, float half) { return Bounds{centre, glm::vec3(half)}; }

TEST(LightSelection, ReachFollowsRangeAndCone) {
    LightVolume sun;
    sun.directional = true;
    const LightVolume lamp = Point({0, 0, 0}, 10);
    const LightVolume spot = Spot({0, 0, 0}, {0, 0, 1}, 10, 30);
    struct Case {
        const char* what;
        const LightVolume& light;
        Bounds box;
        bool reaches;
    };
    // Distance counts to the nearest part of the box: centred at 10.5 with half size 1 it starts
    // at 9.5, inside the range of 10, while at 11.5 it starts at 10.5. The 30 degree cone is about
    // 2.9 wide from its axis at z = 5, so the box starting at x = 2.5 is reached from the side.
    const Case cases[] = {
        {"sun, anywhere", sun, Box({500, -40, 900}, 1), true},
        {"lamp, box edge inside the range", lamp, Box({0, 0, 10.5f}, 1), true},
        {"lamp, box beyond the range", lamp, Box({0, 0, 11.5f}, 1), false},
        // A flat box under the lamp: its bounding sphere would touch the range, the box does not.
        {"lamp, flat box below the range", lamp, Bounds{{0, -10.5f, 0}, {6, 0.1f, 6}}, false},
        {"lamp, flat box just inside", lamp, Bounds{{0, -9.5f, 0}, {6, 0.1f, 6}}, true},
        {"spot, on the axis", spot, Box({0, 0, 5}, 0.5f), true},
        {"spot, behind", spot, Box({0, 0, -3}, 0.5f), false},
        {"spot, beside the cone", spot, Box({5, 0, 2}, 0.5f), false},
        {"spot, reaching into the cone from beside it", spot, Box({3, 0, 5}, 0.5f), true},
        {"spot, in the cone beyond the range", spot, Box({0, 0, 12}, 0.5f), false},
        {"spot, around the lamp", spot, Box({0, 0, 0}, 2), true},
    };
    for (const Case& c : cases) EXPECT_EQ(c.light.Reaches(c.box), c.reaches) << c.what;
}

TEST(LightSelection, ListKeepsTheCameraOrderAndTheLayers) {
    LightVolume sun;
    sun.directional = true;
    // The box ends at x = 1, which leaves 99 units to this lamp with a range of 10.
    LightVolume far = Point({100, 0, 0}, 10);
    LightVolume notLayer3 = Point({0, 0, 0}, 10);
    // Clears bit 3 only, so the lamp still lights the other layers.
    notLayer3.cullingMask = ~(1u << 3);
    const LightVolume near = Point({1, 0, 0}, 10);
    const std::vector<LightVolume> lights = {sun, far, notLayer3, near};
    const Bounds box = Box({0, 0, 0}, 1);
    const auto listed = [&](int layer) {
        const std::uint32_t packed = LightSelection::PackedList(lights, layer, box);
        std::vector<int> indices;
        for (int k = 0; k < LightSelection::Count(packed); ++k) indices.push_back(LightSelection::Index(packed, k));
        return indices;
    };
    EXPECT_EQ(listed(0), (std::vector<int>{0, 2, 3}));
    EXPECT_EQ(listed(3), (std::vector<int>{0, 3}));
    // Layer -1 yields an empty list, even though the sun reaches every box.
    EXPECT_EQ(listed(-1), std::vector<int>{});
    // Eight lamps that all reach: every one is listed, in order.
    const std::vector<LightVolume> eight(8, near);
    EXPECT_EQ(LightSelection::Count(LightSelection::PackedList(eight, 0, box)), 8);
    EXPECT_EQ(LightSelection::Index(LightSelection::PackedList(eight, 0, box), 7), 7);
    EXPECT_EQ(LightSelection::Directional(LightSelection::PackedList(eight, 0, box)), 0);
}

// The shader runs the directional lights of a list in their own loop: they must come first and be
// counted, also when the input does not list them first.
TEST(LightSelection, DirectionalLightsLeadTheListAndAreCounted) {
    LightVolume sun;
    sun.directional = true;
    LightVolume moon = sun;
    moon.cullingMask = ~(1u << 3);
    const LightVolume lamp = Point({0, 0, 0}, 10);
    const LightVolume far = Point({100, 0, 0}, 10);
    const Bounds box = Box({0, 0, 0}, 1);
    struct Case {
        const char* what;
        std::vector<LightVolume> lights;
        int layer;
        std::vector<int> indices;
        int directional;
    };
    // Both groups keep their input order. In the second case the directional lights at 2 and 4
    // move to the front, the lamps at 0 and 3 follow, and the lamp at 1 is out of range.
    const Case cases[] = {
        {"camera order", {sun, moon, lamp, far, lamp}, 0, {0, 1, 2, 4}, 2},
        {"directional after the lamps", {lamp, far, sun, lamp, moon}, 0, {2, 4, 0, 3}, 2},
        {"one directional left out by its mask", {lamp, moon, sun}, 3, {2, 0}, 1},
        {"lamps only", {far, lamp}, 0, {1}, 0},
        {"directional only", {sun}, 0, {0}, 1},
        {"nothing", {far}, 0, {}, 0},
    };
    for (const Case& c : cases) {
        const std::uint32_t packed = LightSelection::PackedList(c.lights, c.layer, box);
        std::vector<int> indices;
        for (int k = 0; k < LightSelection::Count(packed); ++k) indices.push_back(LightSelection::Index(packed, k));
        EXPECT_EQ(indices, c.indices) << c.what;
        EXPECT_EQ(LightSelection::Directional(packed), c.directional) << c.what;
    }
    // Eight directional lights fill the count bits of both fields.
    const std::uint32_t eight = LightSelection::PackedList(std::vector<LightVolume>(9, sun), 0, box);
    // Nine lights went in; the list stops at eight.
    EXPECT_EQ(LightSelection::Count(eight), 8);
    EXPECT_EQ(LightSelection::Directional(eight), 8);
}

TEST(MeshChunks, LargeListsSplitIntoBoxesThatHoldEveryTriangleOnce) {
    const auto box = Primitives::Box();
    std::vector<std::uint32_t> untouched;
    // A mesh this small is not split: the result is empty and nothing is appended, so the original
    // index list stays the one to draw.
    EXPECT_TRUE(MeshChunks::Split(box->vertices(), box->GetTriangles(), untouched).empty());
    EXPECT_TRUE(untouched.empty());

    const auto floor = Primitives::Plane(60.0f, 30);
    const std::vector<std::uint32_t>& triangles = floor->GetTriangles();
    // These three entries also shift the chunks' offsets, which is why no chunk may start below 3.
    std::vector<std::uint32_t> reordered = {7, 7, 7};  // chunks are appended after what is there
    const std::vector<MeshChunk> chunks = MeshChunks::Split(floor->vertices(), triangles, reordered);
    ASSERT_GT(chunks.size(), 1u);
    std::vector<std::array<std::uint32_t, 3>> seen;
    for (std::size_t c = 1; c < chunks.size(); ++c) {
        EXPECT_EQ(chunks[c].first, chunks[c - 1].first + chunks[c - 1].count) << "a run of chunks is one range";
    }
    for (const MeshChunk& chunk : chunks) {
        ASSERT_EQ(chunk.count % 3, 0u);
        // Stops the test before the loop below could read past the end of the list.
        ASSERT_LE(chunk.first + chunk.count, reordered.size());
        EXPECT_GE(chunk.first, 3u);
        for (std::uint32_t i = chunk.first; i < chunk.first + chunk.count; i += 3) {
            seen.push_back({reordered[i], reordered[i + 1], reordered[i + 2]});
            for (int k = 0; k < 3; ++k) {
                const glm::vec3 v = floor->vertices()[reordered[i + static_cast<std::uint32_t>(k)]];
                // The small allowance covers rounding when centre and extents are computed from
                // the corners.
                EXPECT_TRUE(glm::all(glm::lessThanEqual(glm::abs(v - chunk.bounds.center), chunk.bounds.extents + 1e-4f)));
            }
        }
    }
    std::vector<std::array<std::uint32_t, 3>> original;
    for (std::size_t i = 0; i < triangles.size(); i += 3) original.push_back({triangles[i], triangles[i + 1], triangles[i + 2]});
    // Chunking may change the order of triangles, so both lists are sorted before comparing. The
    // three indices within a triangle are left as they are, so a flipped or rotated triangle would
    // still fail.
    std::sort(seen.begin(), seen.end());
    std::sort(original.begin(), original.end());
    EXPECT_EQ(seen, original);  // same winding, nothing lost or doubled
}

}  // namespace
}  // namespace Engine
