/*
 * Moves the car along its own forward axis from a remembered start point, and each time the limit
 * is reached a random draw decides between turning on the spot and jumping back to that point.
 */
#include "games/shell/ShellGameCar.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "games/common/MeshRandomizer.h"

namespace Spatium {

void ShellGameCar::Start() {
    startPosition_ = transform()->position();
    startOrientation_ = transform()->rotation();
    travelDistanceMax_ = travelDistanceMaxBase + random_.Range(0.0f, travelDistanceMaxRandom);
    travelDistance_ = random_.Range(0.0f, travelDistanceMax_);
}

void ShellGameCar::Update() {
    travelDistance_ += speed * Engine::Time::deltaTime();
    transform()->SetPosition(startPosition_ + transform()->forward() * travelDistance_);
    if (travelDistance_ < travelDistanceMax_) return;
    travelDistance_ = 0.0f;
    if (meshRandomizer) meshRandomizer->Randomize();
    if (random_.Range(0, 2) == 0) {
        // Turn round where it is and drive back.
        transform()->SetRotation(transform()->rotation() * glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0)));
        startPosition_ = transform()->position();
    } else {
        // Start again from the first place.
        transform()->SetPosition(startPosition_);
        // q and -q are the same rotation, hence the absolute value. A new length is drawn only in
        // the starting direction; facing the other way, the car keeps the old one.
        if (std::fabs(glm::dot(transform()->rotation(), startOrientation_)) > 0.9999f) {
            travelDistanceMax_ = travelDistanceMaxBase + random_.Range(0.0f, travelDistanceMaxRandom);
        }
    }
}

}  // namespace Spatium
