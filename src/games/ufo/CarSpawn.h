#pragma once
// The traffic: one car on each of the ten lanes at the start and twelve more, one every two or
// three seconds after the first eight, at most 22. Each car drives its lane from start to end as a
// navigation agent, disappears, and starts over. Each car's body is one of a few shapes and paints,
// chosen by a MeshRandomizer when the car is made.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Random.h"
#include "games/common/MeshRandomizer.h"

namespace Engine {
class GameObject;
class MeshRenderer;
class NavMeshAgent;
class Transform;
}  // namespace Engine

namespace Spatium {

class CarMovement : public Engine::Component {
public:
    explicit CarMovement(float speed) : speed_(speed) {}
    glm::vec3 StartPoint() const { return startPoint; }
    void StartPoint(glm::vec3 value) { startPoint = value; }
    glm::vec3 EndPoint() const { return endPoint; }
    void EndPoint(glm::vec3 value) { endPoint = value; }
    // Laps driven to the end so far.
    std::int32_t Laps() const { return laps; }

    void Start() override;
    void Update() override;

private:
    glm::vec3 startPoint{0.0f};
    glm::vec3 endPoint{0.0f};
    float speed_;
    bool started = false;
    std::int32_t laps = 0;
    Engine::Handle<Engine::NavMeshAgent> agent;
    Engine::Handle<Engine::MeshRenderer> body;
};

class CarSpawn : public Engine::Component {
public:
    struct SpawnPoint {
        bool rightSide;
        glm::vec3 start;
        glm::vec3 end;
    };
    static const std::vector<SpawnPoint>& CarSpawnPoints3x3();
    // The looks draw from a stream of their own, so that they leave the schedule as it is.
    explicit CarSpawn(std::uint32_t seed) : random(seed), looks(seed ^ 0x2545f491u) {}

    void SpawnCars();
    Engine::GameObject* SpawnCar(bool rightSide, const glm::vec3& carStart, const glm::vec3& carEnd);
    void Update() override;

    // The bodies a car's MeshRandomizer chooses from (none: cars without a body).
    std::vector<MeshRandomizer::Choice> carBodies;
    float waitingTimeCarSpawn = 8.0f;
    std::int32_t carSpawnIterations = 12;
    std::int32_t CarSpawnIterationsCount() const { return carSpawnIterationsCount; }
    std::int32_t CarSpawnCounter() const { return carSpawnCounter; }
    // The schedule of extra cars: the seconds each waited.
    const std::vector<float>& Waits() const { return waits; }

private:
    Engine::Random random;  // its own stream: traffic does not shift the crowd
    Engine::Random looks;
    float time = 0.0f;
    std::int32_t carSpawnIterationsCount = 0;
    std::int32_t carSpawnCounter = 0;
    Engine::Handle<Engine::GameObject> cars;
    std::vector<float> waits;
};

}  // namespace Spatium
