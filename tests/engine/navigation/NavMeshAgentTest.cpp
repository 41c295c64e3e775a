// Agents walking over small floors: destinations, refused and partial paths, stopping, warping,
// being lifted off the mesh and put back, and a mesh baked again under their feet.
#include <gtest/gtest.h>

#include <cmath>

#include "NavTestWorld.h"

namespace Engine {
namespace {

using namespace NavTest;

// A 12 × 12 floor with a wall across it (a way round only past its east end at x > 3.8) and a
// closed room in the north-west whose floor nobody outside can reach.
class AgentTest : public ::testing::Test {
protected:
    void SetUp() override {
        surface = MakeSurface();
        Transform* t = surface->transform();
        Slab(t, {-6, -6}, {6, 6}, -0.2f, 0.0f);
        Slab(t, {-6, -0.25f}, {3.8f, 0.25f}, 0.0f, 1.5f, NavMeshAreas::kNotWalkable, "Wall");
        Slab(t, {-5, 2}, {-1, 2.3f}, 0.0f, 1.5f, NavMeshAreas::kNotWalkable, "RoomSouth");
        Slab(t, {-5, 5.2f}, {-1, 5.5f}, 0.0f, 1.5f, NavMeshAreas::kNotWalkable, "RoomNorth");
        Slab(t, {-5, 2}, {-4.7f, 5.5f}, 0.0f, 1.5f, NavMeshAreas::kNotWalkable, "RoomWest");
        Slab(t, {-1.3f, 2}, {-1, 5.5f}, 0.0f, 1.5f, NavMeshAreas::kNotWalkable, "RoomEast");
        surface->BuildNavMesh();
        ASSERT_TRUE(surface->navMesh());
    }
    static bool InWall(const glm::vec3& p) { return std::abs(p.z) < 0.25f && p.x < 3.8f; }
    static bool InRoom(const glm::vec3& p) { return p.x > -5.0f && p.x < -1.0f && p.z > 2.0f && p.z < 5.5f; }

    World world;
    NavMeshSurface* surface = nullptr;
};

TEST_F(AgentTest, WalksRoundTheWallToItsDestination) {
    NavMeshAgent* agent = MakeAgent({-2, 0, -3});
    agent->angularSpeed = 720.0f;
    world.RunFrame(kFrame);
    ASSERT_TRUE(agent->isOnNavMesh());
    EXPECT_FALSE(agent->hasPath());
    EXPECT_EQ(agent->remainingDistance(), 0.0f);

    ASSERT_TRUE(agent->SetDestination({-2, 0, 1}));
    EXPECT_TRUE(agent->pathPending());
    world.RunFrame(kFrame);
    EXPECT_FALSE(agent->pathPending());
    ASSERT_TRUE(agent->hasPath());
    // Round the east end: about 6.4 + 6.3, not the 4 straight through the wall.
    EXPECT_GT(agent->remainingDistance(), 11.0f);

    float lastRemaining = agent->remainingDistance();
    bool faced = false;
    const bool arrived = RunUntil(world, 15.0f, [&] {
        const glm::vec3 p = agent->transform()->position();
        EXPECT_FALSE(InWall(p)) << p.x << ", " << p.z;
        EXPECT_LE(agent->remainingDistance(), lastRemaining + 0.05f);
        lastRemaining = agent->remainingDistance();
        const glm::vec3 v = agent->velocity();
        if (glm::length(v) > 1.0f) faced = faced || glm::dot(agent->transform()->forward(), glm::normalize(v)) > 0.95f;
        return agent->remainingDistance() < 0.05f;
    });
    EXPECT_TRUE(arrived);
    EXPECT_TRUE(faced);
    EXPECT_NEAR(glm::length(agent->transform()->position() - glm::vec3(-2, 0, 1)), 0.0f, 0.1f);
}

TEST_F(AgentTest, UnreachableGoalEndsOutsideTheRoomAndAGoalOffTheMeshIsRefused) {
    NavMeshAgent* agent = MakeAgent({2, 0, 3});
    world.RunFrame(kFrame);

    const glm::vec3 start = agent->transform()->position();
    EXPECT_FALSE(agent->SetDestination({2, 0, 40}));
    EXPECT_FALSE(agent->SetDestination({2, 6, 3}));
    EXPECT_FALSE(agent->hasPath());
    Simulate(world, 1.0f);
    EXPECT_NEAR(glm::length(agent->transform()->position() - start), 0.0f, 1e-4f);

    NavMeshPath path;
    ASSERT_TRUE(agent->CalculatePath({-2.2f, 0, 3.7f}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
    ASSERT_TRUE(agent->SetDestination({-2.2f, 0, 3.7f}));

    EXPECT_TRUE(RunUntil(world, 10.0f, [&] {
        EXPECT_FALSE(InRoom(agent->transform()->position()));
        return agent->hasPath() && agent->remainingDistance() < 0.05f;
    }));
    // It waits outside the room's wall at the end of the partial path, and stays there.
    const glm::vec3 end = path.corners.back();
    EXPECT_LT(glm::length(end - glm::vec3(-2.2f, 0, 3.7f)), 2.2f);
    Simulate(world, 1.0f);
    EXPECT_NEAR(glm::length(agent->transform()->position() - end), 0.0f, 0.05f);
    EXPECT_EQ(agent->velocity(), glm::vec3(0.0f));
}

TEST_F(AgentTest, StopsOnTheSpotAndResumesItsPath) {
    NavMeshAgent* agent = MakeAgent({-5, 0, -3});
    world.RunFrame(kFrame);
    ASSERT_TRUE(agent->SetDestination({5, 0, -3}));
    Simulate(world, 1.0f);
    agent->SetIsStopped(true);
    EXPECT_TRUE(agent->isStopped());
    EXPECT_EQ(agent->velocity(), glm::vec3(0.0f));
    const glm::vec3 stoppedAt = agent->transform()->position();
    const float remaining = agent->remainingDistance();
    EXPECT_GT(remaining, 5.0f);
    Simulate(world, 2.0f);
    EXPECT_NEAR(glm::length(agent->transform()->position() - stoppedAt), 0.0f, 1e-3f);
    EXPECT_TRUE(agent->hasPath());
    EXPECT_NEAR(agent->remainingDistance(), remaining, 1e-3f);

    agent->SetIsStopped(false);
    EXPECT_TRUE(RunUntil(world, 8.0f, [&] { return agent->remainingDistance() < 0.05f; }));
    EXPECT_NEAR(agent->transform()->position().x, 5.0f, 0.1f);
}

TEST_F(AgentTest, StoppingDistanceEndsTheWalkShortOfTheGoal) {
    NavMeshAgent* agent = MakeAgent({-5, 0, -3});
    agent->stoppingDistance = 1.0f;
    world.RunFrame(kFrame);
    ASSERT_TRUE(agent->SetDestination({5, 0, -3}));
    Simulate(world, 8.0f);
    EXPECT_LE(agent->remainingDistance(), 1.0f);
    EXPECT_GT(agent->remainingDistance(), 0.8f);
    EXPECT_EQ(agent->velocity(), glm::vec3(0.0f));
    // A new destination walks on.
    ASSERT_TRUE(agent->SetDestination({-5, 0, -3}));
    Simulate(world, 1.0f);
    EXPECT_LT(agent->transform()->position().x, 3.0f);
}

TEST_F(AgentTest, WarpLandsOnTheNearestWalkablePointOrNowhere) {
    NavMeshAgent* agent = MakeAgent({2, 0, -3});
    world.RunFrame(kFrame);
    ASSERT_TRUE(agent->SetDestination({2, 0, -5}));

    // Into the wall: out at its south face, where SamplePosition puts it.
    ASSERT_TRUE(agent->Warp({0, 0.5f, -0.1f}));
    NavMeshHit hit;
    ASSERT_TRUE(surface->navMesh()->SamplePosition({0, 0.5f, -0.1f}, 20.0f, NavMeshAreas::kAllAreas, hit));
    EXPECT_NEAR(glm::length(agent->transform()->position() - hit.position), 0.0f, 1e-4f);
    EXPECT_NEAR(hit.position.z, -0.55f, 0.15f);
    EXPECT_FALSE(agent->hasPath());  // a warp ends the walk
    world.RunFrame(kFrame);
    EXPECT_NEAR(glm::length(agent->transform()->position() - hit.position), 0.0f, 1e-3f);

    // Too far from any floor: refused, and it stays.
    const glm::vec3 before = agent->transform()->position();
    EXPECT_FALSE(agent->Warp({0, 0, 60}));
    EXPECT_TRUE(agent->isOnNavMesh());
    EXPECT_EQ(agent->transform()->position(), before);
}

TEST_F(AgentTest, LiftedAgentIsLeftWhereItIsPutAndWalksOnFromWhereItLands) {
    NavMeshAgent* agent = MakeAgent({-4, 0, -3});
    world.RunFrame(kFrame);
    ASSERT_TRUE(agent->SetDestination({-4, 0, 1}));  // the long way round the wall
    Simulate(world, 0.5f);

    // Lifted: the crowd no longer moves the object, game code does.
    agent->SetIsStopped(true);
    agent->SetUpdatePosition(false);
    for (int i = 0; i < 30; ++i) {
        agent->transform()->SetPosition({-3.0f, 0.1f * static_cast<float>(i), -3.0f + 0.12f * static_cast<float>(i)});
        world.RunFrame(kFrame);
    }
    EXPECT_NEAR(agent->transform()->position().y, 2.9f, 1e-4f);

    // Dropped just north of the wall: it joins the mesh there and walks the short way to its goal.
    agent->transform()->SetPosition({-3.0f, 0.0f, 0.8f});
    agent->SetUpdatePosition(true);
    agent->SetIsStopped(false);
    EXPECT_NEAR(glm::length(agent->nextPosition() - glm::vec3(-3, 0, 0.8f)), 0.0f, 0.05f);
    EXPECT_TRUE(agent->pathPending() || agent->hasPath());
    EXPECT_LT(agent->remainingDistance(), 2.0f);
    EXPECT_TRUE(RunUntil(world, 2.0f, [&] {
        EXPECT_GT(agent->transform()->position().z, 0.25f);
        return agent->remainingDistance() < 0.05f;
    }));

    // Dropped on top of the wall: it comes down at the wall's nearest edge.
    agent->SetUpdatePosition(false);
    agent->transform()->SetPosition({-2.0f, 1.5f, 0.1f});
    agent->SetUpdatePosition(true);
    EXPECT_NEAR(agent->transform()->position().z, 0.55f, 0.15f);
    EXPECT_NEAR(agent->transform()->position().y, 0.0f, 0.1f);
}

TEST_F(AgentTest, MovingTheObjectTakesTheAgentAlong) {
    NavMeshAgent* agent = MakeAgent({-4, 0, -3});
    world.RunFrame(kFrame);
    ASSERT_TRUE(agent->SetDestination({-4, 0, 1}));
    Simulate(world, 0.5f);

    // Set down over the wall by game code, a little above the ground.
    agent->transform()->SetPosition({-3.0f, 0.3f, 0.8f});
    world.RunFrame(kFrame);
    EXPECT_NEAR(glm::length(agent->nextPosition() - glm::vec3(-3, 0, 0.8f)), 0.0f, 0.15f);
    EXPECT_NEAR(agent->transform()->position().y, 0.0f, 0.1f);
    EXPECT_TRUE(RunUntil(world, 2.0f, [&] {
        EXPECT_GT(agent->transform()->position().z, 0.25f);
        return agent->hasPath() && agent->remainingDistance() < 0.05f;
    }));
}

TEST_F(AgentTest, AgentsWalkOnOverABakeAndLetGoOfAGoneSurface) {
    NavMeshAgent* agent = MakeAgent({-5, 0, -3});
    NavMeshAgent* late = MakeAgent({5, 0, 5});
    world.RunFrame(kFrame);
    ASSERT_TRUE(agent->SetDestination({5, 0, -3}));
    Simulate(world, 1.0f);
    const float before = agent->transform()->position().x;

    surface->BuildNavMesh();
    EXPECT_EQ(surface->bakeGeneration(), 2u);
    EXPECT_TRUE(agent->isOnNavMesh());
    EXPECT_TRUE(late->isOnNavMesh());
    EXPECT_NEAR(agent->transform()->position().x, before, 0.05f);
    EXPECT_TRUE(RunUntil(world, 8.0f, [&] { return agent->hasPath() && agent->remainingDistance() < 0.05f; }));
    EXPECT_NEAR(agent->transform()->position().x, 5.0f, 0.1f);

    GameObject::Destroy(surface->gameObject());
    world.RunFrame(kFrame);
    EXPECT_FALSE(agent->isOnNavMesh());
    EXPECT_FALSE(agent->SetDestination({0, 0, -3}));
    EXPECT_FALSE(agent->Warp({0, 0, -3}));
    Simulate(world, 0.2f);
}

}  // namespace
}  // namespace Engine
