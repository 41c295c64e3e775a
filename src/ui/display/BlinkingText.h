#pragma once
// A text that blinks: every 0.7 seconds of game time it switches between fully shown and fully
// hidden. Each enabling starts the blinking anew; disabling stops it and hides the text.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Graphic.h"

namespace Spatium {

class BlinkingText : public Engine::Component {
public:
    static constexpr float kBlinkInterval = 0.7f;

    // The blinking graphic; the text on the same object when unset.
    Engine::Handle<Engine::Graphic> text;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Routine Blink();
    Engine::RoutineHandle routine_;
};

}  // namespace Spatium
