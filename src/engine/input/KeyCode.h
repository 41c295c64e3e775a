#pragma once
// Key codes as the bindings file stores them: printable keys carry their character code, special
// keys, mouse buttons and controller buttons have fixed numbers. Translated to and from SDL here.
#include <cstdint>
#include <optional>
#include <string>

#include <SDL.h>

namespace Engine {

using KeyCode = std::int32_t;

namespace Keys {
constexpr KeyCode None = 0;
constexpr KeyCode Backspace = 8;
constexpr KeyCode Tab = 9;
constexpr KeyCode Clear = 12;
constexpr KeyCode Return = 13;
constexpr KeyCode Pause = 19;
constexpr KeyCode Escape = 27;
constexpr KeyCode Space = 32;
constexpr KeyCode Delete = 127;
constexpr KeyCode Keypad0 = 256;  // to Keypad9 = 265
constexpr KeyCode KeypadPeriod = 266;
constexpr KeyCode KeypadDivide = 267;
constexpr KeyCode KeypadMultiply = 268;
constexpr KeyCode KeypadMinus = 269;
constexpr KeyCode KeypadPlus = 270;
constexpr KeyCode KeypadEnter = 271;
constexpr KeyCode KeypadEquals = 272;
constexpr KeyCode UpArrow = 273;
constexpr KeyCode DownArrow = 274;
constexpr KeyCode RightArrow = 275;
constexpr KeyCode LeftArrow = 276;
constexpr KeyCode Insert = 277;
constexpr KeyCode Home = 278;
constexpr KeyCode End = 279;
constexpr KeyCode PageUp = 280;
constexpr KeyCode PageDown = 281;
constexpr KeyCode F1 = 282;  // to F15 = 296
constexpr KeyCode Numlock = 300;
constexpr KeyCode CapsLock = 301;
constexpr KeyCode ScrollLock = 302;
constexpr KeyCode RightShift = 303;
constexpr KeyCode LeftShift = 304;
constexpr KeyCode RightControl = 305;
constexpr KeyCode LeftControl = 306;
constexpr KeyCode RightAlt = 307;
constexpr KeyCode LeftAlt = 308;
constexpr KeyCode RightCommand = 309;
constexpr KeyCode LeftCommand = 310;
constexpr KeyCode AltGr = 313;
constexpr KeyCode Help = 315;
constexpr KeyCode Print = 316;
constexpr KeyCode SysReq = 317;
constexpr KeyCode Menu = 319;
constexpr KeyCode Mouse0 = 323;  // left
constexpr KeyCode Mouse1 = 324;  // right
constexpr KeyCode Mouse2 = 325;  // middle
constexpr KeyCode Mouse3 = 326;
constexpr KeyCode Mouse4 = 327;
// Controller buttons of any controller: JoystickButton0 + n, n < kButtonsPerController; those of
// controller c (1 to 8) follow from JoystickButton0 + c * kButtonsPerController.
constexpr KeyCode JoystickButton0 = 330;
constexpr int kButtonsPerController = 20;
constexpr int kMaxControllers = 8;
}  // namespace Keys

namespace KeyCodes {

// Our code for an SDL key, or None for keys without one.
KeyCode FromSdl(SDL_Keycode key);
// The SDL key for a keyboard code, or SDLK_UNKNOWN.
SDL_Keycode ToSdl(KeyCode code);
// Mouse button (SDL_BUTTON_LEFT ...) to Mouse0...; None for others.
KeyCode FromMouseButton(int sdlButton);
// Controller button number to its key code (controller 0 = any).
KeyCode ControllerButton(int button, int controller = 0);

// The name in the key list: "A", "Space", "Keypad5", "JoystickButton12", ...; "" for unknown codes.
std::string Name(KeyCode code);
// Parses a name from the key list; none when unknown.
std::optional<KeyCode> FromName(const std::string& name);

// The display name shown to players ("Enter", "Num 5", "Left Click", "ö", ...).
std::string Translate(KeyCode code);
// The display name wrapped in a blue colour tag.
std::string TranslateColored(KeyCode code);

}  // namespace KeyCodes
}  // namespace Engine
