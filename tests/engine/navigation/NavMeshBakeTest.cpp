// Baking from scene meshes and the queries on the baked mesh.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "NavTestWorld.h"
#include "engine/navigation/NavMeshBuilder.h"

namespace Engine {
namespace {

using namespace NavTest;

// The mesh lies up to two voxels above the ground it was baked from.
bool Walkable(const NavMesh& mesh, const glm::vec3& p, std::uint32_t mask = NavMeshAreas::kAllAreas) {
    NavMeshHit hit;
    return mesh.SamplePosition(p, 0.2f, mask, hit);
}

// A 10 × 10 floor at y = 0 around a 2 × 2 hole in its middle.
class HoleFloorTest : public ::testing::Test {
protected:
    void SetUp() override {
        surface = MakeSurface();
        Transform* t = surface->transform();
        Slab(t, {-5, -5}, {5, -1}, -0.2f, 0.0f);
        Slab(t, {-5, 1}, {5, 5}, -0.2f, 0.0f);
        Slab(t, {-5, -1}, {-1, 1}, -0.2f, 0.0f);
        Slab(t, {1, -1}, {5, 1}, -0.2f, 0.0f);
        surface->BuildNavMesh();
        ASSERT_TRUE(surface->navMesh());
    }
    World world;
    NavMeshSurface* surface = nullptr;
};

TEST_F(HoleFloorTest, NothingInsideTheHoleIsWalkableAndSamplesSnapToTheNearestEdge) {
    const NavMesh& mesh = *surface->navMesh();
    for (float x = -0.9f; x <= 0.9f; x += 0.3f) {
        for (float z = -0.9f; z <= 0.9f; z += 0.3f) EXPECT_FALSE(Walkable(mesh, {x, 0, z})) << x << ", " << z;
    }
    EXPECT_TRUE(Walkable(mesh, {3, 0, 3}));

    // From the middle the edge is the hole's half-width plus the agent's radius away.
    NavMeshHit hit;
    EXPECT_FALSE(mesh.SamplePosition({0, 0, 0}, 0.8f, NavMeshAreas::kAllAreas, hit));
    ASSERT_TRUE(mesh.SamplePosition({0, 0, 0}, 3.0f, NavMeshAreas::kAllAreas, hit));
    EXPECT_GE(std::max(std::abs(hit.position.x), std::abs(hit.position.z)), 1.0f);
    EXPECT_NEAR(hit.distance, 1.3f, 0.2f);
    EXPECT_TRUE(Walkable(mesh, hit.position));

    // Off centre, the nearest edge is the near one, straight across.
    ASSERT_TRUE(mesh.SamplePosition({0.6f, 0, 0.1f}, 3.0f, NavMeshAreas::kAllAreas, hit));
    EXPECT_GT(hit.position.x, 1.0f);
    EXPECT_NEAR(hit.position.z, 0.1f, 0.3f);
    EXPECT_NEAR(hit.position.y, 0.0f, 0.11f);
}

TEST_F(HoleFloorTest, BadSampleDistancesFindNothing) {
    NavMeshHit hit;
    EXPECT_FALSE(surface->navMesh()->SamplePosition({3, 0, 3}, -1.0f, NavMeshAreas::kAllAreas, hit));
    EXPECT_FALSE(surface->navMesh()->SamplePosition({3, 0, 3}, NAN, NavMeshAreas::kAllAreas, hit));
    EXPECT_FALSE(surface->navMesh()->SamplePosition({3, 0, 3}, 1.0f, 0u, hit));  // no area allowed
    EXPECT_FALSE(hit.hit);
}

// A 10 × 10 floor with a wall across it, leaving a narrow way round in the east and a wide one far
// off in the west.
class WallFloorTest : public ::testing::Test {
protected:
    void SetUp() override {
        surface = MakeSurface();
        Slab(surface->transform(), {-5, -5}, {5, 5}, -0.2f, 0.0f);
        Slab(surface->transform(), {-3, -0.25f}, {3.8f, 0.25f}, 0.0f, 1.5f, NavMeshAreas::kNotWalkable, "Wall");
        surface->BuildNavMesh();
        ASSERT_TRUE(surface->navMesh());
    }
    World world;
    NavMeshSurface* surface = nullptr;
};

TEST_F(WallFloorTest, PathGoesRoundTheNearEndOfTheWall) {
    const NavMesh& mesh = *surface->navMesh();
    const glm::vec3 from(3, 0, -3), to(3, 0, 3);
    const NavMeshPath path = mesh.CalculatePath(from, to, NavMeshAreas::kAllAreas);
    ASSERT_EQ(path.status, NavMeshPathStatus::PathComplete);
    ASSERT_GE(path.corners.size(), 3u);
    EXPECT_NEAR(glm::length(path.corners.front() - from), 0.0f, 0.1f);
    EXPECT_NEAR(glm::length(path.corners.back() - to), 0.0f, 0.1f);
    // Round the east end: about 2 × √(1.1² + 3²) ≈ 6.4; the west way would be above 14.
    EXPECT_GT(path.Length(), 6.0f);
    EXPECT_LT(path.Length(), 7.5f);
    for (const glm::vec3& c : path.corners) EXPECT_GT(c.x, 3.5f - 1.0f);
    // No leg cuts through the wall.
    for (std::size_t i = 1; i < path.corners.size(); ++i) {
        for (float f = 0.0f; f <= 1.0f; f += 0.05f) {
            const glm::vec3 p = glm::mix(path.corners[i - 1], path.corners[i], f);
            EXPECT_FALSE(std::abs(p.z) < 0.25f && p.x < 3.8f) << "leg " << i << " at " << p.x << ", " << p.z;
        }
    }
}

TEST_F(WallFloorTest, RaycastStopsAtTheWallsEdge) {
    NavMeshHit hit;
    ASSERT_TRUE(surface->navMesh()->Raycast({0, 0, -3}, {0, 0, 3}, NavMeshAreas::kAllAreas, hit));
    EXPECT_TRUE(hit.hit);
    EXPECT_NEAR(hit.position.z, -0.55f, 0.15f);  // the wall's face less the agent's radius
    EXPECT_NEAR(hit.position.x, 0.0f, 1e-4f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 0.1f);
    EXPECT_NEAR(hit.distance, 2.45f, 0.15f);
    // Alongside the wall nothing is in the way.
    EXPECT_FALSE(surface->navMesh()->Raycast({-4, 0, -2}, {4, 0, -2}, NavMeshAreas::kAllAreas, hit));
    EXPECT_NEAR(hit.position.x, 4.0f, 1e-3f);
}

TEST_F(WallFloorTest, PointsOffTheMeshGiveAnInvalidPath) {
    const NavMesh& mesh = *surface->navMesh();
    for (const glm::vec3& to : {glm::vec3(3, 0, 30), glm::vec3(3, 5, 3), glm::vec3(0, 1.5f, 0)}) {
        const NavMeshPath path = mesh.CalculatePath({3, 0, -3}, to, NavMeshAreas::kAllAreas);
        EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid) << to.x << ", " << to.y << ", " << to.z;
        EXPECT_TRUE(path.corners.empty());
    }
}

// Two pavements with a street between them, and a crossing over it at the north end.
TEST(NavMeshAreaTest, MasksKeepPathsOnTheirAreas) {
    World world;
    NavMeshSurface* surface = MakeSurface();
    Slab(surface->transform(), {-6, -5}, {-1, 5}, -0.2f, 0.05f, NavMeshAreas::kPavement);
    Slab(surface->transform(), {-1, -5}, {1, 5}, -0.2f, 0.0f, NavMeshAreas::kStreet);
    Slab(surface->transform(), {1, -5}, {6, 5}, -0.2f, 0.05f, NavMeshAreas::kPavement);
    Slab(surface->transform(), {-1, 3}, {1, 4}, -0.2f, 0.01f, NavMeshAreas::kCrossing);
    surface->BuildNavMesh();
    ASSERT_TRUE(surface->navMesh());
    const NavMesh& mesh = *surface->navMesh();
    using namespace NavMeshAreas;

    NavMeshHit hit;
    ASSERT_TRUE(mesh.SamplePosition({0, 0, 0}, 0.2f, kAllAreas, hit));
    EXPECT_EQ(hit.area, kStreet);
    ASSERT_TRUE(mesh.SamplePosition({0, 0, 3.5f}, 0.2f, kAllAreas, hit));
    EXPECT_EQ(hit.area, kCrossing);  // laid over the street, it wins
    // A pedestrian looking for the street's middle is shown the kerb.
    ASSERT_TRUE(mesh.SamplePosition({0, 0, 0}, 2.0f, Mask(kPavement), hit));
    EXPECT_EQ(hit.area, kPavement);
    EXPECT_NEAR(std::abs(hit.position.x), 1.0f, 0.15f);

    struct Case {
        const char* name;
        std::uint32_t mask;
        NavMeshPathStatus status;
        float minLength, maxLength;
    };
    const Case cases[] = {
        {"anyone crosses straight", kAllAreas, NavMeshPathStatus::PathComplete, 7.9f, 8.3f},
        {"pedestrians go by the crossing", Mask(kPavement) | Mask(kCrossing), NavMeshPathStatus::PathComplete, 9.0f, 12.0f},
        {"pavement alone ends at the kerb", Mask(kPavement), NavMeshPathStatus::PathPartial, 2.5f, 3.5f},
    };
    for (const Case& c : cases) {
        const NavMeshPath path = mesh.CalculatePath({-4, 0, 0}, {4, 0, 0}, c.mask);
        EXPECT_EQ(path.status, c.status) << c.name;
        EXPECT_GE(path.Length(), c.minLength) << c.name;
        EXPECT_LE(path.Length(), c.maxLength) << c.name;
    }

    // When the street costs ten times as much, even those who may walk it take the crossing.
    surface->navMesh()->SetAreaCost(kStreet, 10.0f);
    EXPECT_GT(mesh.CalculatePath({-4, 0, 0}, {4, 0, 0}, kAllAreas).Length(), 9.0f);
    EXPECT_THROW(surface->navMesh()->SetAreaCost(kStreet, 0.5f), std::invalid_argument);
    EXPECT_THROW(surface->navMesh()->SetAreaCost(16, 2.0f), std::out_of_range);
}

TEST(NavMeshSurfaceTest, BakesTheGroundUnderItAndNothingElse) {
    World world;
    NavMeshSurface* surface = MakeSurface();
    Transform* t = surface->transform();
    Slab(t, {-5, -5}, {5, 5}, -0.2f, 0.0f);
    // A child moved away by its parent, and one mirrored by a negative scale: both still floors.
    GameObject* moved = GameObject::Create("Moved", t);
    moved->transform()->SetPosition({20, 0, 0});
    Slab(moved->transform(), {-2, -2}, {2, 2}, -0.2f, 0.0f);
    Slab(t, {30, -2}, {34, 2}, -0.2f, 0.0f, NavMeshAreas::kWalkable, "Mirrored")->transform()->SetLocalScale({-1, 1, 1});
    // Things that must not carve holes in it.
    GameObject* walker = Slab(t, {-4, -4}, {-2, -2}, 0.0f, 2.0f, NavMeshAreas::kWalkable, "Walker");
    walker->AddComponent<NavMeshAgent>()->SetEnabled(false);
    Slab(t, {2, 2}, {4, 4}, 0.0f, 2.0f, NavMeshAreas::kWalkable, "Ignored")->AddComponent<NavMeshModifier>()->ignoreFromBuild = true;
    Slab(t, {2, -4}, {4, -2}, 0.0f, 2.0f, NavMeshAreas::kWalkable, "Inactive")->SetActive(false);
    Slab(t, {-4, 2}, {-2, 4}, 0.0f, 2.0f, NavMeshAreas::kWalkable, "OtherLayer")->SetLayer(5);
    surface->layerMask = ~(1u << 5);
    Slab(nullptr, {-1, -1}, {1, 1}, 0.0f, 2.0f, NavMeshAreas::kNotWalkable, "NotUnderTheSurface");
    // And one that must.
    Slab(t, {-1, 3}, {1, 4.5f}, 0.0f, 2.0f, NavMeshAreas::kNotWalkable, "Pillar");
    surface->BuildNavMesh();
    ASSERT_TRUE(surface->navMesh());
    const NavMesh& mesh = *surface->navMesh();

    for (const glm::vec3& p : {glm::vec3(20, 0, 0), glm::vec3(32, 0, 0), glm::vec3(-3, 0, -3), glm::vec3(3, 0, 3),
                               glm::vec3(3, 0, -3), glm::vec3(-3, 0, 3), glm::vec3(0, 0, 0)}) {
        EXPECT_TRUE(Walkable(mesh, p)) << p.x << ", " << p.z;
    }
    EXPECT_FALSE(Walkable(mesh, {0, 0, 3.7f}));
    EXPECT_FALSE(Walkable(mesh, {0, 2, 3.7f}));  // nor on top of it
    EXPECT_EQ(surface->bakeGeneration(), 1u);
}

TEST(NavMeshBuilderTest, RefusesImpossibleInputAndBakesNothingFromNothing) {
    NavMeshBuildSource floor;
    floor.vertices = {{0, 0, 0}, {0, 0, 4}, {4, 0, 4}, {4, 0, 0}};
    floor.triangles = {0, 1, 2, 0, 2, 3};
    auto with = [](auto change) {
        NavMeshBuildSettings s = NavTest::Settings();
        change(s);
        return s;
    };
    ASSERT_TRUE(NavMeshBuilder::Build({floor}, NavTest::Settings()));

    EXPECT_THROW(NavMeshBuilder::Build({floor}, with([](auto& s) { s.agentRadius = -1; })), std::invalid_argument);
    EXPECT_THROW(NavMeshBuilder::Build({floor}, with([](auto& s) { s.agentHeight = 0; })), std::invalid_argument);
    EXPECT_THROW(NavMeshBuilder::Build({floor}, with([](auto& s) { s.agentSlope = 90; })), std::invalid_argument);
    EXPECT_THROW(NavMeshBuilder::Build({floor}, with([](auto& s) { s.voxelSize = NAN; })), std::invalid_argument);
    NavMeshBuildSource bad = floor;
    bad.triangles.push_back(9);
    EXPECT_THROW(NavMeshBuilder::Build({bad}, NavTest::Settings()), std::invalid_argument);
    bad.triangles.insert(bad.triangles.end(), {0, 1});
    EXPECT_THROW(NavMeshBuilder::Build({bad}, NavTest::Settings()), std::invalid_argument);
    bad = floor;
    bad.area = 16;
    EXPECT_THROW(NavMeshBuilder::Build({bad}, NavTest::Settings()), std::invalid_argument);

    EXPECT_FALSE(NavMeshBuilder::Build({}, NavTest::Settings()));
    NavMeshBuildSource obstacle = floor;
    obstacle.area = NavMeshAreas::kNotWalkable;
    EXPECT_FALSE(NavMeshBuilder::Build({obstacle}, NavTest::Settings()));
    NavMeshBuildSource ceiling = floor;  // wound the other way: it faces down
    ceiling.triangles = {0, 2, 1, 0, 3, 2};
    EXPECT_FALSE(NavMeshBuilder::Build({ceiling}, NavTest::Settings()));
}

}  // namespace
}  // namespace Engine
