/*
 * Reads and writes the key slots of a binding, turns controller values into text names, and builds
 * the default control scheme. Small builders fill in the fields that one input type needs and
 * leave the rest at the struct's defaults; DefaultKeyBindings gathers their results in one shared
 * table. An action such as Submit stands there twice under the same name, once for the keyboard
 * and once for the controller, and the unique name tells the two apart.
 */
#include "engine/input/InputBinding.h"

namespace Engine {

// A target outside the four slots leaves the switch and reads as no key.
KeyCode InputBinding::Key(KeyTarget target) const {
    switch (target) {
        case KeyTarget::PositivePrimary: return positivePrimary;
        case KeyTarget::PositiveSecondary: return positiveSecondary;
        case KeyTarget::NegativePrimary: return negativePrimary;
        case KeyTarget::NegativeSecondary: return negativeSecondary;
    }
    return Keys::None;
}

// Changes one slot and does not look at the others, so the same code may sit in two slots. An
// unlisted target changes nothing.
void InputBinding::SetKey(KeyTarget target, KeyCode code) {
    switch (target) {
        case KeyTarget::PositivePrimary: positivePrimary = code; break;
        case KeyTarget::PositiveSecondary: positiveSecondary = code; break;
        case KeyTarget::NegativePrimary: negativePrimary = code; break;
        case KeyTarget::NegativeSecondary: negativeSecondary = code; break;
    }
}

// None and numbers without an enumerator give an empty string: 9 yields LeftTrigger, 3 yields
// nothing.
std::string ControllerAxisName(ControllerAxis axis) {
    switch (axis) {
        case ControllerAxis::LeftStickX: return "LeftStickX";
        case ControllerAxis::LeftStickY: return "LeftStickY";
        case ControllerAxis::RightStickX: return "RightStickX";
        case ControllerAxis::RightStickY: return "RightStickY";
        case ControllerAxis::LeftTrigger: return "LeftTrigger";
        case ControllerAxis::RightTrigger: return "RightTrigger";
        case ControllerAxis::Triggers: return "Triggers";
        default: return "";
    }
}

// The table is indexed by the button number, so its order must stay that of ControllerKey: 7 gives
// Start, while 10 and negative numbers give an empty string.
std::string ControllerKeyName(ControllerKey key) {
    static const char* const names[] = {"A", "B", "X", "Y", "LB", "RB", "Back", "Start", "LSC", "RSC"};
    const auto n = static_cast<int>(key);
    return n >= 0 && n < 10 ? names[n] : "";
}

namespace {

// Actions without a negative side leave neg and neg2 at None, so as an axis they can read 1 but
// not -1.
InputBinding Keyboard(std::string name, std::string unique, KeyCode pos, KeyCode pos2, KeyCode neg = Keys::None,
                      KeyCode neg2 = Keys::None) {
    InputBinding b;
    b.name = std::move(name);
    b.uniqueName = std::move(unique);
    b.type = InputType::KeyPress;
    b.positivePrimary = pos;
    b.positiveSecondary = pos2;
    b.negativePrimary = neg;
    b.negativeSecondary = neg2;
    return b;
}

// Mouse movement comes in pixels, so it is scaled down: 25 pixels in a frame read as 2.5.
InputBinding Mouse(std::string name, std::string unique, MouseAxis axis) {
    InputBinding b;
    b.name = std::move(name);
    b.uniqueName = std::move(unique);
    b.type = InputType::MouseAxis;
    b.mouseAxis = axis;
    b.sensitivity = 0.1f;
    return b;
}

// targetController keeps its default of 0, so a press on any controller counts.
InputBinding Pad(std::string name, std::string unique, ControllerKey key) {
    InputBinding b;
    b.name = std::move(name);
    b.uniqueName = std::move(unique);
    b.type = InputType::ControllerKey;
    b.controllerKey = key;
    return b;
}

InputBinding Stick(std::string name, std::string unique, ControllerAxis axis, bool invert = false) {
    InputBinding b;
    b.name = std::move(name);
    b.uniqueName = std::move(unique);
    b.type = InputType::ControllerAxis;
    b.controllerAxis = axis;
    b.invert = invert;
    return b;
}

}  // namespace

// Built once, on the first call, and shared as const; a caller that wants to change bindings has
// to work on a copy.
const std::vector<InputBinding>& DefaultKeyBindings() {
    // Stick and mouse Y read positive upwards. The controller look axis is stored inverted by
    // default: the controls menu shows "inverted" for the controller when the flag is off.
    static const std::vector<InputBinding> defaults{
        Keyboard("Submit", "submit_keyboard", Keys::Return, Keys::Space),
        Keyboard("Cancel", "cancel_keyboard", Keys::Escape, Keys::Backspace),
        Keyboard("OpenMenu", "openMenu_keyboard", 'p', Keys::F1),
        Keyboard("ToggleSound", "toggleSound_keyboard", 'm', Keys::None),
        Keyboard("Depth", "depth_keyboard", 'w', Keys::UpArrow, 's', Keys::DownArrow),
        Keyboard("Horizontal", "horizontal_keyboard", 'd', Keys::RightArrow, 'a', Keys::LeftArrow),
        Keyboard("Vertical", "vertical_keyboard", 'e', Keys::PageUp, 'q', Keys::PageDown),
        Keyboard("ToggleLight", "toggleLight_keyboard", 'l', Keys::None),
        Keyboard("LookAtTarget", "lookAtTarget_keyboard", 'f', Keys::None),
        Mouse("LookX", "lookX_mouse", MouseAxis::X),
        Mouse("LookY", "lookY_mouse", MouseAxis::Y),
        Pad("Submit", "submit_joypad", ControllerKey::A),
        Pad("Cancel", "cancel_joypad", ControllerKey::B),
        Pad("OpenMenu", "openMenu_joypad", ControllerKey::Start),
        Pad("ToggleSound", "toggleSound_joypad", ControllerKey::Back),
        Pad("ToggleLight", "toggleLight_joypad", ControllerKey::Y),
        Pad("LookAtTarget", "lookAtTarget_joypad", ControllerKey::X),
        Stick("Horizontal", "horizontal_joypad", ControllerAxis::LeftStickX),
        Stick("Depth", "depth_joypad", ControllerAxis::LeftStickY),
        Stick("Vertical", "vertical_joypad", ControllerAxis::Triggers),
        Stick("LookX", "lookX_joypad", ControllerAxis::RightStickX),
        Stick("LookY", "lookY_joypad", ControllerAxis::RightStickY, true),
    };
    return defaults;
}

}  // namespace Engine
