#pragma once
// The UFO game on touch screens: pause and mute buttons and the on-screen stick that flies the
// UFO, on a canvas made from its template.
#include "engine/core/Handle.h"
#include "engine/ui/AndroidUIControlBase.h"
#include "engine/ui/OnScreenJoystick.h"

namespace Spatium {

inline constexpr const char* kUfoTouchControlsTemplate = "Prefabs/UI/AndroidUIControlUfo";

class AndroidUIControlUfo : public Engine::AndroidUIControlBase {
public:
    Engine::OnScreenJoystick* MovementStick() const { return movementStick.Get(); }
    Engine::Handle<Engine::OnScreenJoystick> movementStick;
};

// Registers the control canvas template (once).
void RegisterUfoTouchTemplates();

}  // namespace Spatium
