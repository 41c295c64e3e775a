#pragma once
// A lost life falling off the screen: thrown up and sideways, pulled down by gravity, turning, and
// removed once it is far below the screen. Runs on real time, so it falls also while the game is
// paused. Units are canvas units (reference pixels of the overlay) per second, y up.
#include <cstdint>

#include "engine/core/Component.h"

namespace Spatium {

class FallingLifeIcon : public Engine::Component {
public:
    float speedHorizontal = 100.0f;
    float speedVertical = 350.0f;
    float rotationSpeed = -70.0f;  // degrees per second
    float gravity = -1000.0f;
    std::int32_t fallDespawnHeight = -1500;

    // The icon always leaves towards the left, turning the other way.
    void Awake() override;
    void Update() override;

    // One step of dt seconds; true when the icon fell below the despawn height (it is then removed).
    bool Step(float dt);
    // Height of the icon's centre above the bottom edge of the screen, in canvas units.
    float Height() const;
};

}  // namespace Spatium
