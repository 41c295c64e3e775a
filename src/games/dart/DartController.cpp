/*
 * Moves the dart sprite through three states kept in two flags: waiting (both false), flying and
 * wobbling. MoveDart places it only while it waits, ShootDart starts a flight from wherever it
 * stands, and Update carries it to the target and then lets it wobble. ResetDart has to follow a
 * throw before the dart takes pointer positions again.
 */
#include "games/dart/DartController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "games/dart/AimingMath.h"
#include "games/dart/MouseToPosition.h"

namespace Spatium {

void DartController::Start() {
    mouseToPosition_ = gameObject()->GetComponent<MouseToPosition>();
    dartFlying = false;
    airTime = maxAirTime;
}

void DartController::MoveDart(const glm::vec3& screenPosition) {
    if (dartFlying || wobbling) return;
    const glm::vec2 percent = mouseToPosition_ ? mouseToPosition_->GetVectorPercent(screenPosition) : glm::vec2(0.0f);
    transform()->SetPosition(AimingMath::DartWaitingPosition(percent));
}

void DartController::ShootDart(const glm::vec3& target) {
    if (audioManager) audioManager->PlaySound("woosh");
    flightStart_ = transform()->position();
    flightEnd_ = target;
    scaleStart_ = transform()->localScale();
    airTime = maxAirTime;
    dartFlying = true;
    wobbling = false;
}

void DartController::ResetDart() {
    dartFlying = false;
    wobbling = false;
    airTime = maxAirTime;
    scaleStart_ = kWaitingScale;
    transform()->SetLocalScale(kWaitingScale);
    transform()->SetLocalEulerAngles(glm::vec3(0.0f));
}

void DartController::Update() {
    if (dartFlying) {
        airTime -= Engine::Time::deltaTime();
        // Example: with maxAirTime 0.5 and airTime 0.25, t is 0.5 and eased 0.75. The clamp
        // absorbs the last frame's overshoot, and a flight time of zero counts as arrived.
        const float t = maxAirTime > 0.0f ? std::clamp(1.0f - airTime / maxAirTime, 0.0f, 1.0f) : 1.0f;
        // Eased flight: fast start, soft arrival; the dart shrinks as it moves into the board.
        const float eased = 1.0f - (1.0f - t) * (1.0f - t);
        transform()->SetPosition(flightStart_ + (flightEnd_ - flightStart_) * eased);
        transform()->SetLocalScale(scaleStart_ + (kStuckScale - scaleStart_) * eased);
        if (airTime < 0.0f) {
            dartFlying = false;
            airTime = maxAirTime;
            wobbling = true;
            wobbleTime_ = 0.0f;
            transform()->SetPosition(flightEnd_);
        }
    } else if (wobbling) {
        wobbleTime_ += Engine::Time::deltaTime();
        // The swing is bounded by 8 degrees times a decay, about 0.4 degrees after one second; it
        // runs until ResetDart or the next throw.
        const float angle = 8.0f * std::exp(-3.0f * wobbleTime_) * std::sin(wobbleTime_ * 30.0f);
        transform()->SetLocalEulerAngles(glm::vec3(0.0f, 0.0f, angle));
    }
}

}  // namespace Spatium
