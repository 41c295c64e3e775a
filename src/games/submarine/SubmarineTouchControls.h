#pragma once
// The submarine on touch screens: pause and mute, the light button, the find-target button (3D,
// light on), the left stick (x and depth) and the right slider (up and down), each restricted to
// the axes the axis set uses.
#include <glm/glm.hpp>

#include "engine/core/Handle.h"
#include "engine/ui/AndroidUIControlBase.h"

namespace Engine {
class Button;
class OnScreenJoystick;
}  // namespace Engine

namespace Spatium {

class SubmarineGameManager;

inline constexpr const char* kSubmarineTouchControlsTemplate = "Prefabs/UI/AndroidUIControlSubmarine";

class AndroidUIControlSubmarine : public Engine::AndroidUIControlBase {
public:
    Engine::Handle<Engine::Button> lightsButton;
    Engine::Handle<Engine::Button> findTargetButton;
    Engine::Handle<Engine::OnScreenJoystick> movementSliderRight;
    Engine::Handle<Engine::OnScreenJoystick> movementSliderLeft;
    Engine::Handle<SubmarineGameManager> manager;

    static AndroidUIControlSubmarine* Current();

    // The sticks' values with the axes the axis set does not use left out.
    glm::vec2 MovementSliderLeft() const;
    float MovementSliderRight() const;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool leftX_ = true;
    bool leftY_ = true;
    bool right_ = true;
};

// The touch controls' left stick and right slider, zero without touch controls.
glm::vec2 SubmarineLeftStick();
float SubmarineRightSlider();
// What turns the 3D view while the light is on: the left stick, or the keys' and pad's
// "Horizontal" and "Depth".
glm::vec2 SubmarineViewStick();

void RegisterSubmarineTouchTemplates();

}  // namespace Spatium
