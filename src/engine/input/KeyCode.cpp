/*
 * Converts between SDL keys and mouse buttons, fixed key numbers, key-list names and the labels
 * players read. FromSdl and FromMouseButton bring SDL values in, and ToSdl leads back for keyboard
 * codes. Both keyboard directions search one pair table before falling back to the character code,
 * which keeps them mirror images. Name and FromName share a map built on first use, and Translate
 * overrides its entries where players see another label. An unknown key yields None, SDLK_UNKNOWN,
 * an empty string or no value, depending on the function.
 */
#include "engine/input/KeyCode.h"

#include <array>
#include <cstdio>
#include <map>
#include <utility>

namespace Engine::KeyCodes {
namespace {

// Keys whose code is not simply the SDL keycode.
const std::array<std::pair<SDL_Keycode, KeyCode>, 53> kSpecialKeys{{
    {SDLK_KP_0, Keys::Keypad0}, {SDLK_KP_1, Keys::Keypad0 + 1}, {SDLK_KP_2, Keys::Keypad0 + 2},
    {SDLK_KP_3, Keys::Keypad0 + 3}, {SDLK_KP_4, Keys::Keypad0 + 4}, {SDLK_KP_5, Keys::Keypad0 + 5},
    {SDLK_KP_6, Keys::Keypad0 + 6}, {SDLK_KP_7, Keys::Keypad0 + 7}, {SDLK_KP_8, Keys::Keypad0 + 8},
    {SDLK_KP_9, Keys::Keypad0 + 9}, {SDLK_KP_PERIOD, Keys::KeypadPeriod}, {SDLK_KP_DIVIDE, Keys::KeypadDivide},
    {SDLK_KP_MULTIPLY, Keys::KeypadMultiply}, {SDLK_KP_MINUS, Keys::KeypadMinus}, {SDLK_KP_PLUS, Keys::KeypadPlus},
    {SDLK_KP_ENTER, Keys::KeypadEnter}, {SDLK_KP_EQUALS, Keys::KeypadEquals}, {SDLK_UP, Keys::UpArrow},
    {SDLK_DOWN, Keys::DownArrow}, {SDLK_RIGHT, Keys::RightArrow}, {SDLK_LEFT, Keys::LeftArrow},
    {SDLK_INSERT, Keys::Insert}, {SDLK_HOME, Keys::Home}, {SDLK_END, Keys::End}, {SDLK_PAGEUP, Keys::PageUp},
    {SDLK_PAGEDOWN, Keys::PageDown}, {SDLK_F1, Keys::F1}, {SDLK_F2, Keys::F1 + 1}, {SDLK_F3, Keys::F1 + 2},
    {SDLK_F4, Keys::F1 + 3}, {SDLK_F5, Keys::F1 + 4}, {SDLK_F6, Keys::F1 + 5}, {SDLK_F7, Keys::F1 + 6},
    {SDLK_F8, Keys::F1 + 7}, {SDLK_F9, Keys::F1 + 8}, {SDLK_F10, Keys::F1 + 9}, {SDLK_F11, Keys::F1 + 10},
    {SDLK_F12, Keys::F1 + 11}, {SDLK_NUMLOCKCLEAR, Keys::Numlock}, {SDLK_CAPSLOCK, Keys::CapsLock},
    {SDLK_SCROLLLOCK, Keys::ScrollLock}, {SDLK_RSHIFT, Keys::RightShift}, {SDLK_LSHIFT, Keys::LeftShift},
    {SDLK_RCTRL, Keys::RightControl}, {SDLK_LCTRL, Keys::LeftControl}, {SDLK_RALT, Keys::RightAlt},
    {SDLK_LALT, Keys::LeftAlt}, {SDLK_RGUI, Keys::RightCommand}, {SDLK_LGUI, Keys::LeftCommand},
    {SDLK_MODE, Keys::AltGr}, {SDLK_HELP, Keys::Help}, {SDLK_PRINTSCREEN, Keys::Print}, {SDLK_MENU, Keys::Menu},
}};

// The lambda fills the map on the first call and it stays constant afterwards; initialising a
// function-local static is thread-safe, so callers need no setup step. None and the uppercase
// codes 65 to 90 have no entry. Names must be unique, or FromName would find only the lowest code
// that carries one.
const std::map<KeyCode, std::string>& NameTable() {
    static const std::map<KeyCode, std::string> table = [] {
        std::map<KeyCode, std::string> t{
            {Keys::Backspace, "Backspace"}, {Keys::Tab, "Tab"}, {Keys::Clear, "Clear"}, {Keys::Return, "Return"},
            {Keys::Pause, "Pause"}, {Keys::Escape, "Escape"}, {Keys::Space, "Space"}, {33, "Exclaim"},
            {34, "DoubleQuote"}, {35, "Hash"}, {36, "Dollar"}, {37, "Percent"}, {38, "Ampersand"}, {39, "Quote"},
            {40, "LeftParen"}, {41, "RightParen"}, {42, "Asterisk"}, {43, "Plus"}, {44, "Comma"}, {45, "Minus"},
            {46, "Period"}, {47, "Slash"}, {58, "Colon"}, {59, "Semicolon"}, {60, "Less"}, {61, "Equals"},
            {62, "Greater"}, {63, "Question"}, {64, "At"}, {91, "LeftBracket"}, {92, "Backslash"},
            {93, "RightBracket"}, {94, "Caret"}, {95, "Underscore"}, {96, "BackQuote"}, {123, "LeftCurlyBracket"},
            {124, "Pipe"}, {125, "RightCurlyBracket"}, {126, "Tilde"}, {Keys::Delete, "Delete"},
            {Keys::KeypadPeriod, "KeypadPeriod"}, {Keys::KeypadDivide, "KeypadDivide"},
            {Keys::KeypadMultiply, "KeypadMultiply"}, {Keys::KeypadMinus, "KeypadMinus"},
            {Keys::KeypadPlus, "KeypadPlus"}, {Keys::KeypadEnter, "KeypadEnter"}, {Keys::KeypadEquals, "KeypadEquals"},
            {Keys::UpArrow, "UpArrow"}, {Keys::DownArrow, "DownArrow"}, {Keys::RightArrow, "RightArrow"},
            {Keys::LeftArrow, "LeftArrow"}, {Keys::Insert, "Insert"}, {Keys::Home, "Home"}, {Keys::End, "End"},
            {Keys::PageUp, "PageUp"}, {Keys::PageDown, "PageDown"}, {Keys::Numlock, "Numlock"},
            {Keys::CapsLock, "CapsLock"}, {Keys::ScrollLock, "ScrollLock"}, {Keys::RightShift, "RightShift"},
            {Keys::LeftShift, "LeftShift"}, {Keys::RightControl, "RightControl"}, {Keys::LeftControl, "LeftControl"},
            {Keys::RightAlt, "RightAlt"}, {Keys::LeftAlt, "LeftAlt"}, {Keys::RightCommand, "RightCommand"},
            {Keys::LeftCommand, "LeftCommand"}, {Keys::AltGr, "AltGr"}, {Keys::Help, "Help"}, {Keys::Print, "Print"},
            {Keys::SysReq, "SysReq"}, {Keys::Menu, "Menu"}};
        // Letters are stored under their lowercase code but named in uppercase: 'q' is 113, 16
        // past 'a', and 'A' + 16 is "Q".
        for (int c = 'a'; c <= 'z'; ++c) t[c] = std::string(1, static_cast<char>(c - 'a' + 'A'));
        // The two digit rows need distinct names: '5' (53) becomes "Alpha5", Keypad0 + 5 (261)
        // becomes "Keypad5".
        for (int d = 0; d <= 9; ++d) {
            t['0' + d] = "Alpha" + std::to_string(d);
            t[Keys::Keypad0 + d] = "Keypad" + std::to_string(d);
        }
        for (int f = 0; f < 15; ++f) t[Keys::F1 + f] = "F" + std::to_string(f + 1);
        // Mouse0 + 6 is 329, the last code before JoystickButton0; an eighth mouse button would
        // run into the controller range.
        for (int m = 0; m < 7; ++m) t[Keys::Mouse0 + m] = "Mouse" + std::to_string(m);
        // Controller 0 means any controller and gets no number in its name, hence the inclusive
        // bound: nine rounds of 20 buttons fill 330 to 509. Code 342 is "JoystickButton12", and
        // 373 is "Joystick2Button3".
        for (int c = 0; c <= Keys::kMaxControllers; ++c) {
            for (int b = 0; b < Keys::kButtonsPerController; ++b) {
                t[ControllerButton(b, c)] =
                    (c == 0 ? std::string("Joystick") : "Joystick" + std::to_string(c)) + "Button" + std::to_string(b);
            }
        }
        return t;
    }();
    return table;
}

}  // namespace

// The pair table comes first because SDL sets SDLK_SCANCODE_MASK in the keycode of keys without a
// character, and the character test further down refuses those. SDLK_a (97) misses the table and
// comes back as 97.
KeyCode FromSdl(SDL_Keycode key) {
    for (const auto& [sdl, code] : kSpecialKeys) {
        if (sdl == key) return code;
    }
    if (key == SDLK_PAUSE) return Keys::Pause;
    if (key == SDLK_SYSREQ) return Keys::SysReq;
    // Characters (ASCII and Latin-1 letters of other layouts) carry their character code.
    if (key > 0 && key < 256 && (key & SDLK_SCANCODE_MASK) == 0) return static_cast<KeyCode>(key);
    return Keys::None;
}

// Searches the same pairs by their second half, so a key added to the table works in both
// directions. Pause must be answered before the character range: its code 19 is below 256 and
// would otherwise be returned as keycode 19.
SDL_Keycode ToSdl(KeyCode code) {
    for (const auto& [sdl, ours] : kSpecialKeys) {
        if (ours == code) return sdl;
    }
    if (code == Keys::Pause) return SDLK_PAUSE;
    if (code == Keys::SysReq) return SDLK_SYSREQ;
    if (code > 0 && code < 256) return static_cast<SDL_Keycode>(code);
    // Mouse and controller codes, from 323 up, end here, as does None.
    return SDLK_UNKNOWN;
}

// SDL numbers the middle button 2 and the right one 3, while the codes here put right before
// middle, so a plain offset would swap them.
KeyCode FromMouseButton(int sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT: return Keys::Mouse0;
        case SDL_BUTTON_RIGHT: return Keys::Mouse1;
        case SDL_BUTTON_MIDDLE: return Keys::Mouse2;
        case SDL_BUTTON_X1: return Keys::Mouse3;
        case SDL_BUTTON_X2: return Keys::Mouse4;
        default: return Keys::None;
    }
}

// Nothing is range checked: button must stay below 20 and controller within 0 to 8. Button 20 of
// controller 0 would give 350, which is button 0 of controller 1. NameTable calls this too, so
// names and codes follow one formula.
KeyCode ControllerButton(int button, int controller) {
    return Keys::JoystickButton0 + controller * Keys::kButtonsPerController + button;
}

std::string Name(KeyCode code) {
    const auto& table = NameTable();
    const auto it = table.find(code);
    return it == table.end() ? std::string() : it->second;
}

// A linear search, as the map is ordered by code. The comparison is exact, so "space" does not
// find "Space".
std::optional<KeyCode> FromName(const std::string& name) {
    for (const auto& [code, n] : NameTable()) {
        if (n == name) return code;
    }
    return std::nullopt;
}

// Special labels are tried from the top; whatever they don't cover falls through to the key-list
// name, which is how letters show in uppercase.
std::string Translate(KeyCode code) {
    if (code == Keys::None) return "";
    if (code == Keys::Return) return "Enter";
    // Digits and punctuation show as themselves, so 53 reads "5" and not "Alpha5". The gaps
    // between the ranges leave the letters to the name table.
    if ((code >= 33 && code <= 64) || (code >= 91 && code <= 96) || (code >= 123 && code <= 126)) {
        return std::string(1, static_cast<char>(code));
    }
    if (code >= Keys::Keypad0 && code <= Keys::Keypad0 + 9) return "Num " + std::to_string(code - Keys::Keypad0);
    switch (code) {
        case Keys::KeypadPeriod: return "Num .";
        case Keys::KeypadDivide: return "Num /";
        case Keys::KeypadMultiply: return "Num *";
        case Keys::KeypadMinus: return "Num -";
        case Keys::KeypadPlus: return "Num +";
        case Keys::KeypadEnter: return "Num Enter";
        case Keys::KeypadEquals: return "Num =";
        case Keys::UpArrow: return "Up";
        case Keys::DownArrow: return "Down";
        case Keys::RightArrow: return "Right";
        case Keys::LeftArrow: return "Left";
        case Keys::PageUp: return "Page Up";
        case Keys::PageDown: return "Page Down";
        case Keys::Numlock: return "Num";
        case Keys::CapsLock: return "Caps";
        case Keys::ScrollLock: return "Scroll";
        case Keys::RightShift: return "Right Shift";
        case Keys::LeftShift: return "Shift";
        case Keys::RightControl: return "Right Control";
        case Keys::LeftControl: return "Control";
        case Keys::RightAlt: return "Right Alt";
        case Keys::LeftAlt: return "Alt";
        case Keys::Mouse0: return "Left Click";
        case Keys::Mouse1: return "Right Click";
        case Keys::Mouse2: return "Middle Click";
        default: break;
    }
    std::string name = Name(code);
    if (name.empty() && code > 127 && code < 256) {
        // A Latin-1 letter of another layout: show the character itself, as UTF-8.
        name += static_cast<char>(0xC0 | (code >> 6));
        // For "ö", code 246, the lead byte is 0xC0 | 3 = 0xC3 and this one is 0x80 | 0x36 = 0xB6.
        // Two bytes suffice because code is below 256.
        name += static_cast<char>(0x80 | (code & 0x3F));
    }
    return name;
}

// The tags are written even around an empty label, as for None.
std::string TranslateColored(KeyCode code) { return "<color=blue>" + Translate(code) + "</color>"; }

}  // namespace Engine::KeyCodes
