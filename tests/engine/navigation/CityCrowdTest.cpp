// The stand-in city: a crowd of people and cars over its 3 × 3 blocks, and the developer view.
#include <gtest/gtest.h>

#include "NavTestWorld.h"
#include "engine/core/Random.h"
#include "engine/navigation/BlockCity.h"
#include "engine/navigation/NavMeshDebugView.h"
#include "engine/render/LineRenderer.h"

namespace Engine {
namespace {

using namespace NavTest;

class CityTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject* city = GameObject::Create("City");
        BlockCity::Build(city->transform());
        surface = city->AddComponent<NavMeshSurface>();
        surface->buildSettings = BlockCity::BakeSettings();
        surface->BuildNavMesh();
        ASSERT_TRUE(surface->navMesh());
    }

    NavMeshAgent* Person(const glm::vec3& at) {
        NavMeshAgent* agent = MakeAgent(at, 1.2f, "human");
        agent->radius = 0.15f;
        agent->height = 0.6f;
        agent->acceleration = 8.0f;
        agent->areaMask = BlockCity::kPeopleAreas;
        return agent;
    }

    World world;
    NavMeshSurface* surface = nullptr;
};

// Every piece of the city bakes to its area; inside buildings and fountains nothing is walkable
// (their lids are higher than a person, so a surface-only bake would leave floors in them).
TEST_F(CityTest, EachPieceBakesToItsAreaAndBuildingsAreSolid) {
    const NavMesh& mesh = *surface->navMesh();
    int checked = 0;
    for (NavMeshModifier* piece : surface->gameObject()->GetComponentsInChildren<NavMeshModifier>()) {
        auto* renderer = piece->gameObject()->GetComponent<MeshRenderer>();
        ASSERT_TRUE(renderer);
        const Bounds box = renderer->WorldBounds();
        // Away from the middle, where a square keeps its fountain.
        const glm::vec3 probe(box.min().x + 0.4f, box.max().y, box.min().z + 0.4f);
        NavMeshHit hit;
        const bool found = mesh.SamplePosition(probe, 0.2f, NavMeshAreas::kAllAreas, hit);
        if (piece->area == NavMeshAreas::kNotWalkable) {
            EXPECT_FALSE(mesh.SamplePosition(box.center, 0.2f + box.extents.y, NavMeshAreas::kAllAreas, hit))
                << piece->gameObject()->name() << " at " << box.center.x << ", " << box.center.z;
        } else {
            ASSERT_TRUE(found) << piece->gameObject()->name() << " at " << probe.x << ", " << probe.z;
            EXPECT_EQ(hit.area, piece->area) << piece->gameObject()->name() << " at " << probe.x << ", " << probe.z;
        }
        ++checked;
    }
    EXPECT_GT(checked, 50);
}

// People spawned anywhere over the city and its border wander for a simulated minute, cars drive
// their lanes over and over; every frame each of them stands on an area it may use.
TEST_F(CityTest, PeopleAndCarsWanderForAMinuteAndNeverLeaveTheirAreas) {
    const NavMesh& mesh = *surface->navMesh();
    Random random(7);
    std::vector<NavMeshAgent*> people;
    for (int i = 0; i < 61; ++i) {
        const glm::vec3 spawn(static_cast<float>(random.Range(-20, 20)), 0.5f, static_cast<float>(random.Range(-20, 20)));
        NavMeshHit hit;
        ASSERT_TRUE(mesh.SamplePosition(spawn, 20.0f, BlockCity::kPeopleAreas, hit));
        people.push_back(Person(hit.position));
    }
    struct Car {
        NavMeshAgent* agent;
        BlockCity::Lane lane;
    };
    std::vector<Car> cars;
    for (int i = 0; i < 22; ++i) {
        const BlockCity::Lane& lane = BlockCity::Lanes()[static_cast<std::size_t>(i % 10)];
        NavMeshAgent* agent = MakeAgent(glm::mix(lane.start, lane.end, 0.3f * static_cast<float>(i / 10)), 0.8f, "car");
        agent->radius = 0.2f;
        agent->height = 0.4f;
        agent->areaMask = BlockCity::kCarAreas;
        agent->updateRotation = false;
        cars.push_back({agent, lane});
    }

    std::vector<glm::vec3> last(people.size());
    float walked = 0.0f;
    int offMesh = 0, arrivals = 0, laneRuns = 0;
    for (int frame = 0; frame < 1800; ++frame) {
        world.RunFrame(kFrame);
        for (std::size_t i = 0; i < people.size(); ++i) {
            NavMeshAgent* agent = people[i];
            NavMeshHit hit;
            if (!mesh.SamplePosition(agent->transform()->position(), 0.05f, BlockCity::kPeopleAreas, hit)) ++offMesh;
            if (frame > 0) walked += glm::length(agent->transform()->position() - last[i]);
            last[i] = agent->transform()->position();
            if (agent->pathPending() || (agent->hasPath() && agent->remainingDistance() > 0.2f)) continue;
            arrivals += agent->hasPath() ? 1 : 0;
            // As the game's people do: targets anywhere, most of them off the mesh and refused.
            for (int attempt = 0; attempt < 20; ++attempt) {
                const glm::vec3 target(static_cast<float>(random.Range(-20, 20)), 0.5f, static_cast<float>(random.Range(-20, 20)));
                if (agent->SetDestination(target)) break;
            }
        }
        for (Car& car : cars) {
            NavMeshHit hit;
            if (!mesh.SamplePosition(car.agent->transform()->position(), 0.05f, BlockCity::kCarAreas, hit)) ++offMesh;
            if (car.agent->pathPending() || car.agent->remainingDistance() >= 0.05f) continue;
            if (car.agent->hasPath()) {
                ++laneRuns;
                ASSERT_TRUE(car.agent->Warp(car.lane.start));
            }
            ASSERT_TRUE(car.agent->SetDestination(car.lane.end));
        }
    }
    EXPECT_EQ(offMesh, 0);
    // They really went places: about 1.2 units a second each, less waiting and dodging.
    EXPECT_GT(walked, 61.0f * 60.0f * 0.5f);
    EXPECT_GT(arrivals, 61);
    EXPECT_GT(laneRuns, 10);  // a lane takes about 36 s at 0.8 units a second
    EXPECT_EQ(surface->crowd()->activeAgentCount(), 83);
}

TEST_F(CityTest, DeveloperViewOutlinesEveryPolygonAndDrawsEachPath) {
    auto* view = GameObject::Create("View")->AddComponent<NavMeshDebugView>();
    // On the pavements of the west and east lots, across three streets.
    NavMeshAgent* walker = Person({-11.2f, 0.55f, -6.0f});
    NavMeshAgent* idle = Person({11.2f, 0.55f, 6.0f});
    world.RunFrame(kFrame);
    ASSERT_TRUE(walker->SetDestination({11.2f, 0.55f, -6.0f}));
    world.RunFrame(kFrame);
    world.RunFrame(kFrame);
    EXPECT_EQ(view->meshLineCount(), surface->navMesh()->polygonCount());
    EXPECT_GT(view->meshLineCount(), 100);

    int drawn = 0;
    for (const auto& line : view->pathLines()) {
        if (!line || line->positionCount() < 2) continue;
        ++drawn;
        EXPECT_NEAR(line->GetPosition(0).x, walker->transform()->position().x, 1e-4f);
        EXPECT_NEAR(line->GetPosition(line->positionCount() - 1).x, 11.2f, 0.1f);
    }
    EXPECT_EQ(drawn, 1);  // the idle one has no path
    EXPECT_FALSE(idle->hasPath());

    // The drawing is never baked into the mesh it shows, and a new bake is drawn anew.
    const int polygons = surface->navMesh()->polygonCount();
    GameObject::Destroy(view->gameObject());
    world.RunFrame(kFrame);
    view = GameObject::Create("View", surface->transform())->AddComponent<NavMeshDebugView>();
    world.RunFrame(kFrame);
    surface->BuildNavMesh();
    EXPECT_EQ(surface->navMesh()->polygonCount(), polygons);
    world.RunFrame(kFrame);
    EXPECT_EQ(view->meshLineCount(), polygons);
}

}  // namespace
}  // namespace Engine
