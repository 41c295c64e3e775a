#pragma once
// The traffic: one car on each of the ten lanes at the start and twelve more, one every two or
// three seconds after the first eight, at most 22. Each car drives its lane from start to end as a
// navigation agent, disappears, and starts over.
#include <cstdint>
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Random.h"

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
    // Builds a car model under the given object (right-side and left-side cars look different).
    using CarTemplate = std::function<void(Engine::Transform* car, bool rightSide)>;

    explicit CarSpawn(std::uint32_t seed) : random(seed) {}

    void SpawnCars();
    Engine::GameObject* SpawnCar(bool rightSide, const glm::vec3& carStart, const glm::vec3& carEnd);
    void Update() override;

    CarTemplate carModel;
    float waitingTimeCarSpawn = 8.0f;
    std::int32_t carSpawnIterations = 12;
    std::int32_t CarSpawnIterationsCount() const { return carSpawnIterationsCount; }
    std::int32_t CarSpawnCounter() const { return carSpawnCounter; }
    // The schedule of extra cars: the seconds each waited.
    const std::vector<float>& Waits() const { return waits; }

private:
    Engine::Random random;  // its own stream: traffic does not shift the crowd
    float time = 0.0f;
    std::int32_t carSpawnIterationsCount = 0;
    std::int32_t carSpawnCounter = 0;
    Engine::Handle<Engine::GameObject> cars;
    std::vector<float> waits;
};

}  // namespace Spatium
