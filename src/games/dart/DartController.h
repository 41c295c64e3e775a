#pragma once
// The dart sprite: it waits near the board's lower right following the pointer, flies to the shot
// point when thrown, wobbles there until the next round resets it.
#include <memory>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "games/dart/DartServices.h"

namespace Spatium {

class MouseToPosition;

class DartController : public Engine::Component {
public:
    explicit DartController(std::shared_ptr<IGameAudio> audio = nullptr) : audioManager(std::move(audio)) {}

    std::shared_ptr<IGameAudio> audioManager;
    float maxAirTime = 0.5f;
    float airTime = 0.5f;
    bool dartFlying = false;
    // Set once the flight is over: the dart sticks in the board and wobbles.
    bool wobbling = false;

    void Start() override;
    void Update() override;

    void MoveDart(const glm::vec3& screenPosition);
    void ShootDart(const glm::vec3& target);
    void ResetDart();

    static constexpr glm::vec3 kWaitingScale{1.5f, 1.5f, 1.0f};
    static constexpr glm::vec3 kStuckScale{0.6f, 0.6f, 1.0f};

private:
    MouseToPosition* mouseToPosition_ = nullptr;
    glm::vec3 flightStart_{0.0f};
    glm::vec3 flightEnd_{0.0f};
    glm::vec3 scaleStart_{kWaitingScale};
    float wobbleTime_ = 0.0f;
};

}  // namespace Spatium
