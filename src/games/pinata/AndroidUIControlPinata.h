#pragma once
// The pinata game's on-screen buttons: "swing" while choosing, "skip" during the replay, beside the
// base controls (pause and mute on touch screens).
#include "engine/core/Handle.h"
#include "engine/ui/AndroidUIControlBase.h"
#include "engine/ui/Button.h"

namespace Spatium {

class PinataGameManager;

class AndroidUIControlPinata : public Engine::AndroidUIControlBase {
public:
    Engine::Handle<Engine::Button> skipButton;
    Engine::Handle<Engine::Button> selectButton;
    Engine::Handle<PinataGameManager> manager;

    // Binds the buttons to the game manager; without one the controls remove themselves.
    void Start() override;
    void Update() override;
};

}  // namespace Spatium
