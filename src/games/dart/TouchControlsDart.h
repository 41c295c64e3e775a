#pragma once
// The dart game on touch screens: the on-screen control canvas (pause, mute, skip, select, a
// stick and a slider), the cursor mover that reads the stick and slider as well as the keys and
// pads. Keyboard and pad keep working beside the touches.
#include <string>

#include "engine/core/Handle.h"
#include "engine/ui/AndroidUIControlBase.h"
#include "engine/ui/Button.h"
#include "engine/ui/OnScreenJoystick.h"
#include "games/dart/CursorMovement.h"

namespace Spatium {

class Mode2Manager;
class Mode2Manager3D;

inline constexpr const char* kDartTouchControlsTemplate = "Prefabs/UI/AndroidUIControlDart";

class AndroidUIControlDart : public Engine::AndroidUIControlBase {
public:
    Engine::Handle<Engine::Button> skipButton;
    Engine::Handle<Engine::Button> selectButton;
    Engine::Handle<Engine::OnScreenJoystick> movementStick;
    Engine::Handle<Engine::OnScreenJoystick> movementSlider;
    Engine::Handle<Mode2Manager> manager;
    Engine::Handle<Mode2Manager3D> manager3D;
    bool xyz = false;

    // Binds the buttons to whichever dart manager runs; with none the controls remove themselves.
    void Start() override;
    // Shows the skip button exactly while the replay runs.
    void Update() override;
};

class AndroidMovementCube : public MovementCube {
public:
    std::string androidUICanvas = kDartTouchControlsTemplate;
    Engine::Handle<Engine::OnScreenJoystick> movementStick;
    Engine::Handle<Engine::OnScreenJoystick> movementSlider;

    // Takes the place of the keyboard mover of its object (and reads the keys and pads as it did)
    // and creates the on-screen controls.
    void Awake() override;
    void Start() override;

protected:
    glm::vec3 Axes() override;
};

class AndroidUIGM2 : public Engine::Component {
public:
    std::string androidUICanvas = kDartTouchControlsTemplate;
    void Awake() override;
};

// Registers the on-screen control canvas template.
void RegisterDartTouchTemplates();

}  // namespace Spatium
