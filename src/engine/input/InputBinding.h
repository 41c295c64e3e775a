#pragma once
// One binding of the input-mapping layer: a named button or axis and what drives it.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/input/KeyCode.h"

namespace Engine {

enum class KeyTarget { PositivePrimary = 0, PositiveSecondary = 1, NegativePrimary = 2, NegativeSecondary = 3 };

enum class InputType { KeyPress = 0, MouseAxis = 1, ControllerAxis = 2, ControllerKey = 3 };

// Numbered as in the bindings file; other numbers are allowed and written as numbers.
enum class ControllerAxis : std::int32_t {
    None = 0,
    LeftStickX = 1,
    LeftStickY = 2,
    RightStickX = 4,
    RightStickY = 5,
    LeftTrigger = 9,
    RightTrigger = 10,
    Triggers = 11,
};

// Buttons 0 to 9 have names; higher numbers (guide, pad directions, ...) are plain numbers.
enum class ControllerKey : std::int32_t { A = 0, B = 1, X = 2, Y = 3, LB = 4, RB = 5, Back = 6, Start = 7, LSC = 8, RSC = 9 };
constexpr int kControllerButtonCount = 20;

enum class MouseAxis : std::int32_t { None = 0, X = 1, Y = 2, ScrollWheel = 3 };

struct InputBinding {
    std::string name;
    std::string uniqueName;
    InputType type = InputType::KeyPress;
    KeyCode positivePrimary = Keys::None;
    KeyCode positiveSecondary = Keys::None;
    KeyCode negativePrimary = Keys::None;
    KeyCode negativeSecondary = Keys::None;
    std::int32_t targetController = 0;  // 0 = all, 1 to 8
    ControllerAxis controllerAxis = ControllerAxis::None;
    ControllerKey controllerKey = ControllerKey::A;
    MouseAxis mouseAxis = MouseAxis::None;
    bool invert = false;
    float sensitivity = 1.0f;

    KeyCode Key(KeyTarget target) const;
    void SetKey(KeyTarget target, KeyCode code);
    bool operator==(const InputBinding&) const = default;
};

// Names of the enumeration values as the file writes them; "" when the value has no name.
std::string ControllerAxisName(ControllerAxis axis);
std::string ControllerKeyName(ControllerKey key);

// The default scheme (the "KeyBindings" resource): keyboard and mouse, then controller bindings.
const std::vector<InputBinding>& DefaultKeyBindings();

}  // namespace Engine
