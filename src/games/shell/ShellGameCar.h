#pragma once
// A car that drives up and down the street behind the backyard: out to a random distance, then
// it turns back or starts again from its first place, each time looking like another car.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Random.h"

namespace Spatium {

class MeshRandomizer;

class ShellGameCar : public Engine::Component {
public:
    float travelDistanceMaxBase = 25.0f;
    float travelDistanceMaxRandom = 10.0f;
    float speed = 0.1f;
    Engine::Handle<MeshRandomizer> meshRandomizer;

    float TravelDistance() const { return travelDistance_; }
    float TravelDistanceMax() const { return travelDistanceMax_; }
    Engine::Random& random() { return random_; }

    void Start() override;
    void Update() override;

private:
    float travelDistanceMax_ = 0.0f;
    float travelDistance_ = 0.0f;
    glm::vec3 startPosition_{0.0f};
    glm::quat startOrientation_{1.0f, 0.0f, 0.0f, 0.0f};
    Engine::Random random_;
};

}  // namespace Spatium
