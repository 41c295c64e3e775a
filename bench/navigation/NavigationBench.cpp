// Navigation over the stand-in city of 3 × 3 blocks: baking its mesh at run time (the game does it
// once the blocks exist) and one crowd step of 61 people and 22 cars. Goals: bake under 300 ms,
// crowd step under 1 ms. Read the median of the repetitions.
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/navigation/BlockCity.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshSurface.h"

using namespace Engine;

namespace {

constexpr float kFrame = 1.0f / 30.0f;

// Callers create their World first, as Create is not told which one to use. The mesh is not built
// here, because BM_BakeCity times that step and BM_CrowdStep does it in its setup.
NavMeshSurface* BuildCity() {
    GameObject* city = GameObject::Create("City");
    BlockCity::Build(city->transform());
    auto* surface = city->AddComponent<NavMeshSurface>();
    surface->buildSettings = BlockCity::BakeSettings();
    return surface;
}

void BM_BakeCity(benchmark::State& state) {
    World world;
    NavMeshSurface* surface = BuildCity();
    for (auto _ : state) {
        surface->BuildNavMesh();
        benchmark::DoNotOptimize(surface->navMesh().get());
    }
    // The statistics describe the last bake, which stands for all of them since the city does not
    // change between iterations.
    state.counters["polygons"] = static_cast<double>(surface->lastBuildStats().polygons);
    state.counters["triangles_in"] = static_cast<double>(surface->lastBuildStats().triangles);
    state.counters["voxel_columns"] = static_cast<double>(surface->lastBuildStats().gridWidth) * surface->lastBuildStats().gridDepth;
}
BENCHMARK(BM_BakeCity)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

// One generator with a fixed seed serves both the spawn points and the later targets, so an extra
// draw anywhere shifts everything after it and makes results hard to compare with earlier runs.
struct Traffic {
    std::vector<NavMeshAgent*> people;
    std::vector<std::pair<NavMeshAgent*, BlockCity::Lane>> cars;
    Random random{7};

    // As the game's people do: targets anywhere over the city, most of them refused.
    void SendOn() {
        for (NavMeshAgent* agent : people) {
            // People still waiting for a path, or more than 0.2 from their target, are left alone.
            // The others try up to 20 random targets and keep the first one accepted; if all are
            // refused, they try again at the next call.
            if (agent->pathPending() || (agent->hasPath() && agent->remainingDistance() > 0.2f)) continue;
            for (int attempt = 0; attempt < 20; ++attempt) {
                const glm::vec3 target(static_cast<float>(random.Range(-20, 20)), 0.5f, static_cast<float>(random.Range(-20, 20)));
                if (agent->SetDestination(target)) break;
            }
        }
        for (auto& [agent, lane] : cars) {
            if (agent->pathPending() || agent->remainingDistance() >= 0.05f) continue;
            // A car at the end of its lane is put back at the start before it gets its
            // destination, or the new path would begin where it ends. A car without a path is not
            // moved, which keeps the spacing given at spawn.
            if (agent->hasPath()) agent->Warp(lane.start);
            agent->SetDestination(lane.end);
        }
    }
};

void BM_CrowdStep(benchmark::State& state) {
    World world;
    NavMeshSurface* surface = BuildCity();
    surface->BuildNavMesh();
    Traffic traffic;
    for (int i = 0; i < 61; ++i) {
        const glm::vec3 spawn(static_cast<float>(traffic.random.Range(-20, 20)), 0.5f, static_cast<float>(traffic.random.Range(-20, 20)));
        NavMeshHit hit;
        // A random point may lie off the walkable areas, so it is moved to a nearby point people
        // may use, searched within 20. This needs the mesh built above.
        surface->navMesh()->SamplePosition(spawn, 20.0f, BlockCity::kPeopleAreas, hit);
        GameObject* person = GameObject::Create("human");
        person->transform()->SetPosition(hit.position);
        auto* agent = person->AddComponent<NavMeshAgent>();
        agent->radius = 0.15f;
        agent->height = 0.6f;
        agent->speed = 1.2f;
        agent->areaMask = BlockCity::kPeopleAreas;
        traffic.people.push_back(agent);
    }
    for (int i = 0; i < 22; ++i) {
        const BlockCity::Lane& lane = BlockCity::Lanes()[static_cast<std::size_t>(i % 10)];
        GameObject* car = GameObject::Create("car");
        // The integer division i / 10 gives 0, 1 or 2, so cars sharing a lane start at 0, 30 and
        // 60 percent of it. Car 21 is on lane 1 at 60 percent; lanes 0 and 1 get three cars, the
        // other eight two.
        car->transform()->SetPosition(glm::mix(lane.start, lane.end, 0.3f * static_cast<float>(i / 10)));
        auto* agent = car->AddComponent<NavMeshAgent>();
        agent->radius = 0.2f;
        agent->height = 0.4f;
        agent->speed = 0.8f;
        agent->areaMask = BlockCity::kCarAreas;
        agent->obstacleAvoidanceType = ObstacleAvoidanceType::NoObstacleAvoidance;
        agent->updateRotation = false;
        traffic.cars.emplace_back(agent, lane);
    }
    // Everybody on the way before measuring.
    for (int frame = 0; frame < 90; ++frame) {
        // 90 frames of 1/30 s are three simulated seconds.
        world.RunFrame(kFrame);
        traffic.SendOn();
    }
    for (auto _ : state) {
        surface->Update();  // the crowd step and moving the 83 objects, at the last frame's 1/30 s
        // New targets are needed in each iteration, or the agents would arrive and the step would
        // measure a resting crowd. Asking for them is not part of the step, so the clock is
        // stopped.
        state.PauseTiming();
        traffic.SendOn();
        state.ResumeTiming();
    }
    state.counters["agents"] = static_cast<double>(surface->crowd()->activeAgentCount());
}
BENCHMARK(BM_CrowdStep)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
