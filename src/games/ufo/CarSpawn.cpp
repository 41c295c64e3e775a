/*
 * Creates the cars and drives their laps. SpawnCars puts one car on each lane and Update adds more
 * on random lanes up to a limit; both go through SpawnCar, which builds body and agent and hands
 * the lane's ends to CarMovement. Lanes, waits and speeds draw from one random stream, so an extra
 * draw anywhere changes all the traffic after it.
 */
#include "games/ufo/CarSpawn.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/navigation/BlockCity.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/render/MeshRenderer.h"

namespace Spatium {

// Made once from the city's lanes. The side alternates in lane order, starting with left, so
// reordering the lanes changes the sides too.
const std::vector<CarSpawn::SpawnPoint>& CarSpawn::CarSpawnPoints3x3() {
    static const std::vector<SpawnPoint> points = [] {
        std::vector<SpawnPoint> out;
        bool right = false;
        for (const auto& lane : Engine::BlockCity::Lanes()) {
            out.push_back({right, lane.start, lane.end});
            right = !right;
        }
        return out;
    }();
    return points;
}

void CarSpawn::SpawnCars() {
    if (!cars) cars = Engine::Handle<Engine::GameObject>(Engine::GameObject::Create("cars"));
    for (const SpawnPoint& p : CarSpawnPoints3x3()) SpawnCar(p.rightSide, p.start, p.end);
}

Engine::GameObject* CarSpawn::SpawnCar(bool rightSide, const glm::vec3& carStart, const glm::vec3& carEnd) {
    if (!cars) cars = Engine::Handle<Engine::GameObject>(Engine::GameObject::Create("cars"));
    Engine::GameObject* car = Engine::GameObject::Create(std::string(rightSide ? "carR" : "carL") +
                                                             std::to_string(carSpawnCounter),
                                                         cars->transform());
    car->transform()->SetPosition(carStart);
    if (!carBodies.empty()) {
        // The randomizer chooses when it wakes: it wakes once it has its bodies.
        Engine::GameObject* body = Engine::GameObject::Create("Body", car->transform());
        body->SetActive(false);
        auto* renderer = body->AddComponent<Engine::MeshRenderer>();
        auto* randomizer = body->AddComponent<MeshRandomizer>();
        randomizer->meshes = carBodies;
        randomizer->meshHolder = Engine::Handle<Engine::MeshRenderer>(renderer);
        // A pointer into this component, so the CarSpawn must outlive any use the randomizer makes
        // of it.
        randomizer->random = &looks;
        body->SetActive(true);
    }
    auto* agent = car->AddComponent<Engine::NavMeshAgent>();
    agent->radius = 0.2f;
    agent->height = 0.4f;
    agent->acceleration = 3.0f;
    agent->areaMask = Engine::BlockCity::kCarAreas;
    // Cars keep to their lane: they do not steer round each other or the people.
    agent->obstacleAvoidanceType = Engine::ObstacleAvoidanceType::NoObstacleAvoidance;
    auto* movement = car->AddComponent<CarMovement>(random.Range(0.75f, 0.82f));
    movement->StartPoint(carStart);
    movement->EndPoint(carEnd);
    ++carSpawnCounter;
    return car;
}

void CarSpawn::Update() {
    if (carSpawnIterationsCount >= carSpawnIterations) return;
    time += Engine::Time::deltaTime();
    if (time <= waitingTimeCarSpawn) return;
    const auto& points = CarSpawnPoints3x3();
    const SpawnPoint& p = points[static_cast<std::size_t>(random.Range(0, static_cast<int>(points.size())))];
    SpawnCar(p.rightSide, p.start, p.end);
    waits.push_back(waitingTimeCarSpawn);
    // Starting from zero drops the overshoot, so the real gaps are up to a frame longer than the
    // recorded waits.
    time = 0.0f;
    waitingTimeCarSpawn = static_cast<float>(random.Range(2, 4));
    ++carSpawnIterationsCount;
}

void CarMovement::Start() {
    agent = Engine::Handle<Engine::NavMeshAgent>(gameObject()->GetComponent<Engine::NavMeshAgent>());
    if (agent) {
        agent->speed = speed_;
        // Update turns the car itself, from its velocity.
        agent->updateRotation = false;
    }
    for (Engine::Transform* child : gameObject()->transform()->children()) {
        if (auto* renderer = child->gameObject()->GetComponent<Engine::MeshRenderer>()) {
            body = Engine::Handle<Engine::MeshRenderer>(renderer);
            break;
        }
    }
}

void CarMovement::Update() {
    if (!agent) return;
    // A car without a path counts as having 0 left. That hides a new car and lets the test at the
    // end of Update start its first lap.
    const float remaining = agent->hasPath() ? agent->remainingDistance() : 0.0f;
    const bool shown = remaining >= 0.05f;
    for (Engine::Transform* child : gameObject()->transform()->children()) {
        if (child->gameObject()->activeSelf() != shown) child->gameObject()->SetActive(shown);
    }
    const glm::vec3 v = agent->velocity();
    // A standing car keeps its last heading, as atan2(0, 0) would turn it to 0 degrees. Moving
    // along +x gives 90 degrees, along +z gives 0.
    if (v.x * v.x + v.z * v.z > std::numeric_limits<float>::min()) {
        const float yaw = glm::degrees(std::atan2(v.x, v.z));
        gameObject()->transform()->SetEulerAngles({0.0f, yaw, 0.0f});
    }
    // While a path is still being worked out the remaining distance may read 0, which would pass
    // for an arrival and count a false lap; hence the pathPending test. The body was hidden above
    // in this same Update, so the jump back to the start is not seen.
    if (!agent->pathPending() && remaining < 0.05f) {
        // The first pass only sets the car going, so it is no lap.
        if (started) ++laps;
        started = true;
        agent->ResetPath();
        agent->Warp(startPoint);
        agent->SetDestination(endPoint);
    }
}

}  // namespace Spatium
