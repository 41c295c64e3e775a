#pragma once
// A rebind button of the controls menu: shows the key bound to one key of a binding and, once
// clicked, takes the next key (or controller button) pressed as the new one. Pressing the key
// already bound clears it; Escape or the pad's Back button aborts. A key that is bound elsewhere
// is handed to `conflict`, which asks the player and ends the binding itself.
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/input/InputBinding.h"

namespace Engine {
class Button;
class Text;
}  // namespace Engine

namespace Spatium {

class UIRebindKey : public Engine::Component {
public:
    static constexpr const char* kPressAnyKeyKey = "controlsSettingsMenu_PressAnyKey";

    std::string uniqueName;
    std::string labelKey;  // the row's label, to name it to the player
    Engine::KeyTarget keyTarget = Engine::KeyTarget::PositivePrimary;
    Engine::Handle<Engine::Text> text;
    bool constantUpdate = true;
    bool isControllerKey = false;
    std::string originalString;
    bool isBinding = false;
    bool waitedAFrame = false;
    Engine::Handle<Engine::Button> button;
    bool textSettled = false;
    // Called with the new key when another row already uses it; true when it took over (and will
    // call EndBinding), false to bind the key here as usual.
    std::function<bool(UIRebindKey&, Engine::KeyCode)> conflict;

    void Awake() override;
    void LateUpdate() override;

    void RebindKey();
    // Back to showing the key: interactable again and selected.
    void EndBinding();
    // The code bound now: the key for `keyTarget`, or the controller button as a JoystickButton code.
    Engine::KeyCode BoundCode() const;
    // What the button shows for the bound key.
    std::string KeyDisplayName() const;

private:
    void ShowKey();
    void Take(Engine::KeyCode code);
};

}  // namespace Spatium
