#pragma once
// Shows the direct children of its object only within a range of quality levels (for effects that
// cost too much on weak devices); follows every kept change of the display settings.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Spatium::Utility {

enum class QualityPreset : int { VeryLow = 0, Low = 1, Medium = 2, High = 3, VeryHigh = 4, Ultra = 5 };

class QualityEnabler : public Engine::Component {
public:
    QualityPreset minQuality = QualityPreset::VeryLow;
    QualityPreset maxQuality = QualityPreset::Ultra;

    void Awake() override;
    void OnDestroy() override;
    void UpdateChildren();

private:
    Engine::Subscription subscription_;
};

}  // namespace Spatium::Utility
