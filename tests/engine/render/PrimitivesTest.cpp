/*
 * Checks generated meshes on the CPU side, with no window or renderer involved. A table of named
 * factories drives one parameterised test, which builds each shape and compares its triangle
 * winding with its normals and its bounds with an expected size. That comparison would still pass
 * if winding and normals were flipped together, so a separate test pins the side that flat shapes
 * face. The last tests cover the mesh's own rules: normals derived from point order, and index
 * lists that must fit the vertices.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>

#include "engine/render/Mesh.h"
#include "engine/render/Primitives.h"

namespace Engine {
namespace {

struct PrimitiveCase {
    std::string name;
    // Deferred so that the mesh is built inside the running test and not while the test table is
    // being registered.
    std::function<std::shared_ptr<Mesh>()> make;
    glm::vec3 size;  // expected bounding size
};

class PrimitiveTest : public ::testing::TestWithParam<PrimitiveCase> {};

// Every triangle must face the way its vertex normals point (front faces are clockwise as seen
// from the viewer in our left-handed world, so the renderer's back-face culling keeps them).
TEST_P(PrimitiveTest, TrianglesFaceOutwardAndFitTheirBounds) {
    const PrimitiveCase& c = GetParam();
    const auto mesh = c.make();
    // These checks must stop the test on failure, because the loop below uses the triangle indices
    // on both arrays without a range check.
    ASSERT_TRUE(mesh->IsValid());
    const auto& v = mesh->vertices();
    const auto& n = mesh->normals();
    ASSERT_EQ(n.size(), v.size());
    ASSERT_EQ(mesh->uv().size(), v.size());
    const auto& tris = mesh->GetTriangles();
    ASSERT_GT(tris.size(), 0u);
    ASSERT_EQ(tris.size() % 3, 0u);
    for (const auto& normal : n) EXPECT_NEAR(glm::length(normal), 1.0f, 1e-4f);
    for (std::size_t i = 0; i < tris.size(); i += 3) {
        // For (0,0,0), (0,1,0), (1,1,0) the edges are (0,1,0) and (1,1,0), and their cross product
        // is (0,0,-1), towards -Z. A triangle without area gives zero and fails the check too.
        const glm::vec3 face = glm::cross(v[tris[i + 1]] - v[tris[i]], v[tris[i + 2]] - v[tris[i]]);
        const glm::vec3 normal = n[tris[i]] + n[tris[i + 1]] + n[tris[i + 2]];
        ASSERT_GT(glm::dot(face, normal), 0.0f) << c.name << " triangle " << i / 3;
    }
    const glm::vec3 size = mesh->bounds().size();
    EXPECT_NEAR(size.x, c.size.x, 1e-3f) << c.name;
    EXPECT_NEAR(size.y, c.size.y, 1e-3f) << c.name;
    EXPECT_NEAR(size.z, c.size.z, 1e-3f) << c.name;
    EXPECT_NEAR(glm::length(mesh->bounds().center), 0.0f, 1e-3f) << c.name;
}

// Sizes are full extents: the torus spans 2 * (0.5 + 0.2) = 1.4 across and 2 * 0.2 = 0.4 in
// height, and the capsule's 2.0 includes its round ends.
INSTANTIATE_TEST_SUITE_P(
    All, PrimitiveTest,
    ::testing::Values(PrimitiveCase{"Box", [] { return Primitives::Box({1, 2, 3}); }, {1, 2, 3}},
                      PrimitiveCase{"Sphere", [] { return Primitives::Sphere(0.5f); }, {1, 1, 1}},
                      PrimitiveCase{"Cylinder", [] { return Primitives::Cylinder(0.5f, 2.0f); }, {1, 2, 1}},
                      PrimitiveCase{"Cone", [] { return Primitives::Cone(0.5f, 1.0f); }, {1, 1, 1}},
                      PrimitiveCase{"Capsule", [] { return Primitives::Capsule(0.5f, 2.0f); }, {1, 2, 1}},
                      PrimitiveCase{"Torus", [] { return Primitives::Torus(0.5f, 0.2f); }, {1.4f, 0.4f, 1.4f}},
                      PrimitiveCase{"Plane", [] { return Primitives::Plane(10.0f, 4); }, {10, 0, 10}},
                      PrimitiveCase{"Disc", [] { return Primitives::Disc(0.5f); }, {1, 1, 0}},
                      PrimitiveCase{"Quad", [] { return Primitives::Quad({2, 1}); }, {2, 1, 0}}),
    [](const auto& info) { return info.param.name; });

TEST(PrimitivesTest, FlatShapesFaceTheirDocumentedSide) {
    const auto plane = Primitives::Plane(1.0f, 1);
    const auto disc = Primitives::Disc();
    for (const auto& normal : plane->normals()) EXPECT_EQ(normal, glm::vec3(0, 1, 0));
    for (const auto& normal : disc->normals()) EXPECT_EQ(normal, glm::vec3(0, 0, -1));
}

TEST(MeshTest, PolygonFromPointsGetsNormalsFromItsWinding) {
    // Clockwise as seen from -Z: the normal points towards -Z (at a camera that looks along +Z).
    const auto quad = Primitives::Polygon({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}});
    // The polygon becomes a fan around its first point, so four points give two triangles.
    EXPECT_EQ(quad->GetTriangles(), (std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3}));
    for (const auto& normal : quad->normals()) EXPECT_NEAR(normal.z, -1.0f, 1e-6f);
    EXPECT_THROW(Primitives::Polygon({{0, 0, 0}, {1, 0, 0}}), std::invalid_argument);
}

TEST(MeshTest, RejectsTrianglesThatDoNotFitItsVertices) {
    Mesh mesh;
    mesh.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    EXPECT_THROW(mesh.SetTriangles({0, 1}), std::invalid_argument);
    EXPECT_THROW(mesh.SetTriangles({0, 1, 3}), std::invalid_argument);
    // Sub-mesh 1 does not exist until the count is raised below.
    EXPECT_THROW(mesh.SetTriangles({0, 1, 2}, 1), std::out_of_range);
    mesh.SetSubMeshCount(2);
    mesh.SetTriangles({0, 2, 1}, 1);
    EXPECT_TRUE(mesh.IsValid());
    // Shrinking the vertices afterwards leaves the mesh undrawable rather than reading past the end.
    mesh.SetVertices({{0, 0, 0}});
    EXPECT_FALSE(mesh.IsValid());
    // With three vertices restored, the single normal is the only mismatch left.
    mesh.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    mesh.SetNormals({{0, 0, 1}});
    EXPECT_FALSE(mesh.IsValid());
}

}  // namespace
}  // namespace Engine
