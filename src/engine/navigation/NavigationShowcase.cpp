/*
 * Assembles a demo scene in which people wander and cars drive on a freshly baked block city. The
 * city's geometry has to exist before the bake, because the surface collects the meshes beneath
 * it; view, people and cars are created afterwards as separate objects. Two small components then
 * keep the agents busy from their Update: Wander tries random targets until one is fully
 * reachable, and DriveLane repeats a fixed lane.
 */
#include "engine/navigation/NavigationShowcase.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/navigation/BlockCity.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshDebugView.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"

namespace Engine {
namespace {

// Sends a walker to a new place on its areas whenever it has arrived.
class Wander : public Component {
public:
    // The scene passes 11 to 18, one seed per walker, so that they do not all follow the same
    // series of targets.
    explicit Wander(std::uint32_t seed) : random_(seed) {}
    void Update() override {
        auto* agent = gameObject()->GetComponent<NavMeshAgent>();
        // Does nothing while a path is being computed or more than 0.3 remains. A walker without a
        // path goes straight on to choose a target.
        if (!agent || agent->pathPending() || (agent->hasPath() && agent->remainingDistance() > 0.3f)) return;
        // Ten tries bound the path searches in one frame. If they all fail the walker still has no
        // new target, so the next Update tries again.
        for (int attempt = 0; attempt < 10; ++attempt) {
            // Keeping z between -14 and 0 holds the walkers on the southern side, towards which
            // the camera looks.
            const glm::vec3 target(random_.Range(-14.0f, 14.0f), BlockCity::kStreetLevel, random_.Range(-14.0f, 0.0f));
            NavMeshPath path;
            // A random point may lie where this agent cannot go. Requiring a complete path rejects
            // targets it could only approach, and SetDestination is reached only after that test
            // passes.
            if (agent->CalculatePath(target, path) && path.status == NavMeshPathStatus::PathComplete &&
                agent->SetDestination(target)) {
                return;
            }
        }
    }

private:
    Random random_;
};

// Drives a car from the start of its lane to the end, then starts over.
class DriveLane : public Component {
public:
    explicit DriveLane(BlockCity::Lane lane) : lane_(lane) {}
    void Update() override {
        auto* agent = gameObject()->GetComponent<NavMeshAgent>();
        if (!agent || agent->pathPending() || agent->remainingDistance() >= 0.05f) return;
        // Having a path here means the lane's end was reached, so the car jumps back to the start.
        // On its first run it has no path and already stands there, so only the destination is
        // set.
        if (agent->hasPath()) agent->Warp(lane_.start);
        agent->SetDestination(lane_.end);
    }

private:
    BlockCity::Lane lane_;
};

// The returned object marks the point on the ground and later carries the agent, while the visible
// body is a child raised by lift. Both uses pass half the body's height: 0.3 for 0.6 and 0.125 for
// 0.25.
GameObject* Walker(const char* name, const glm::vec3& at, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material,
                   float lift) {
    GameObject* object = GameObject::Create(name);
    object->transform()->SetPosition(at);
    Solid(std::string(name) + "Body", std::move(mesh), std::move(material), {0.0f, lift, 0.0f}, object->transform());
    return object;
}

void BuildNavigationShowcase(SceneLoad&) {
    // Render settings are static and outlive a scene, so they are reset before this scene sets its
    // own.
    RenderSettings::Reset();
    RenderSettings::ambientLight = {0.35f, 0.36f, 0.4f};

    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    // Over the south of the city, where the walkers start.
    cameraObject->transform()->SetPosition({1.0f, 12.0f, -20.0f});
    cameraObject->transform()->LookAt({1.0f, 0.0f, -6.0f});
    cameraObject->AddComponent<Camera>()->backgroundColor = {0.55f, 0.7f, 0.85f, 1.0f};
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetEulerAngles({55.0f, -35.0f, 0.0f});
    sun->AddComponent<Light>(LightType::Directional)->intensity = 0.8f;

    GameObject* city = GameObject::Create("City");
    BlockCity::Build(city->transform());
    auto* surface = city->AddComponent<NavMeshSurface>();
    // BuildNavMesh reads buildSettings when called, so they must be assigned before it.
    surface->buildSettings = BlockCity::BakeSettings();
    surface->BuildNavMesh();
    GameObject::Create("NavigationView")->AddComponent<NavMeshDebugView>()->surface = surface;

    // One capsule mesh serves all eight people; only the materials are made per person.
    auto person = Primitives::Capsule(0.15f, 0.6f);
    const glm::vec4 shirts[] = {{0.9f, 0.15f, 0.15f, 1}, {0.95f, 0.85f, 0.1f, 1}, {0.1f, 0.2f, 0.7f, 1}, {0.4f, 0.75f, 1.0f, 1}};
    for (int i = 0; i < 8; ++i) {
        // Two rows of four: the column comes from i % 4 and the row from i < 4. For i = 5 that is
        // x = -9 + 1 * 6 = -3 and z = -8.
        const glm::vec3 at(-9.0f + static_cast<float>(i % 4) * 6.0f, BlockCity::kStreetLevel, i < 4 ? -12.0f : -8.0f);
        GameObject* walker = Walker("Person", at, person, Material::Lit(shirts[i % 4]), 0.3f);
        auto* agent = walker->AddComponent<NavMeshAgent>();
        agent->radius = 0.15f;
        agent->height = 0.6f;
        agent->speed = 1.2f;
        agent->areaMask = BlockCity::kPeopleAreas;
        walker->AddComponent<Wander>(static_cast<std::uint32_t>(11 + i));
    }
    auto carBody = Primitives::Box({0.3f, 0.25f, 0.55f});
    const auto& lanes = BlockCity::Lanes();
    // Takes indices 1, 3, 5 and so on, which relies on the order in which BlockCity lists its
    // lanes.
    for (std::size_t i = 1; i < lanes.size(); i += 2) {  // the lanes that start in the south
        GameObject* car = Walker("Car", lanes[i].start, carBody, Material::Lit({0.95f, 0.5f, 0.1f, 1.0f}), 0.125f);
        auto* agent = car->AddComponent<NavMeshAgent>();
        agent->radius = 0.2f;
        agent->height = 0.4f;
        agent->speed = 1.6f;
        agent->areaMask = BlockCity::kCarAreas;
        agent->obstacleAvoidanceType = ObstacleAvoidanceType::NoObstacleAvoidance;  // keeps its lane
        car->AddComponent<DriveLane>(lanes[i]);
    }
}

}  // namespace

void RegisterNavigationShowcaseScene(World& world) { world.RegisterScene(kNavigationShowcaseScene, BuildNavigationShowcase); }

}  // namespace Engine
