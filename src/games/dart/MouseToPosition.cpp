/*
 * Reads the pointer on each update but the screen size once a second, so after a resize the
 * fractions can briefly use the old size.
 */
#include "games/dart/MouseToPosition.h"

#include "games/dart/AimingMath.h"

namespace Spatium {

glm::vec2 MouseToPosition::GetMousePercent() const { return GetVectorPercent(mouse); }

glm::vec2 MouseToPosition::GetVectorPercent(const glm::vec3& v) const {
    return AimingMath::GetVectorPercent(v, screenSize);
}

void MouseToPosition::Start() { StartRoutine(TrackScreenSize()); }

void MouseToPosition::Update() {
    // Without an input the last position stays.
    if (input_) mouse = input_->PointerScreenPosition();
}

Engine::Routine MouseToPosition::TrackScreenSize() {
    for (;;) {
        if (input_) screenSize = input_->ScreenSize();
        co_await Engine::WaitForSeconds{1.0f};
    }
}

}  // namespace Spatium
