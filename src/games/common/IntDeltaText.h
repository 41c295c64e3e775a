#pragma once
// A whole number on the HUD that shows its last change beside it ("+100" in green, "-1" in red)
// for as long as its curve lasts, on unscaled time so the change still plays out while paused.
// A change that arrives while the last one is still shown lands the new total at once.
#include <cstdint>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Curve.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

namespace Spatium {

// "+0;-#": a plus sign for positive numbers, a minus for negative ones, "0" for zero.
std::string SignedNumberText(std::int32_t value);

class IntDeltaText : public Engine::Component {
public:
    void SetNumber(std::int32_t newTotal);

    void Start() override;
    void Update() override;

    std::int32_t Total() const { return total; }
    std::int32_t Delta() const { return delta; }
    bool DeltaShown() const { return timeShownDelta >= 0.0f; }

    Engine::Handle<Engine::Text> tmp;
    Engine::Handle<Engine::Text> tmpDelta;
    Engine::Curve curveDelta = Engine::Curve::EaseInOut(0.0f, 1.0f, 1.2f, 1.6f);
    glm::vec2 startPositionDelta{0.0f, 40.0f};
    glm::vec4 deltaColorPositive{0.2f, 0.85f, 0.3f, 1.0f};
    glm::vec4 deltaColorNegative{0.95f, 0.25f, 0.2f, 1.0f};

private:
    void ApplyDelta();
    void PlaceDelta();

    float timeShownDelta = -1.0f;
    std::int32_t total = 0;
    std::int32_t delta = 0;
};

}  // namespace Spatium
