// Key codes: SDL translation both ways, names in the key list, display names.
#include <gtest/gtest.h>

#include "engine/input/KeyCode.h"

namespace {

using namespace Engine;

// Each row is checked in both directions, so two SDL keys sharing one KeyCode could not both be
// listed: ToSdl can give back only one of them.
TEST(KeyCode, SdlKeysMapToTheFileNumberingAndBack) {
    const struct {
        SDL_Keycode sdl;
        KeyCode code;
    } cases[] = {
        {SDLK_a, 'a'}, {SDLK_RETURN, 13}, {SDLK_KP_0, 256}, {SDLK_KP_9, 265}, {SDLK_KP_PERIOD, 266},
        {SDLK_KP_EQUALS, 272}, {SDLK_UP, 273}, {SDLK_DOWN, 274}, {SDLK_RIGHT, 275}, {SDLK_LEFT, 276},
        {SDLK_PAGEUP, 280}, {SDLK_PAGEDOWN, 281}, {SDLK_NUMLOCKCLEAR, 300}, {SDLK_CAPSLOCK, 301},
        {SDLK_SCROLLLOCK, 302}, {SDLK_RSHIFT, 303}, {SDLK_LSHIFT, 304}, {SDLK_RCTRL, 305}, {SDLK_LCTRL, 306},
        {SDLK_RALT, 307}, {SDLK_LALT, 308}, {SDLK_F1, 282}, {SDLK_ESCAPE, 27}, {246 /* ö */, 246},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(KeyCodes::FromSdl(c.sdl), c.code) << SDL_GetKeyName(c.sdl);
        // Letters such as 'a' (97) keep their number both ways, but SDL keypad and arrow codes
        // carry a high flag bit, so those need a real mapping.
        EXPECT_EQ(KeyCodes::ToSdl(c.code), c.sdl) << c.code;
    }
    EXPECT_EQ(KeyCodes::FromSdl(SDLK_AUDIOPLAY), Keys::None);
    // SDL counts left 1, middle 2, right 3, while here right is 324 and middle 325; adding 322 to
    // the SDL number would turn middle into 324.
    EXPECT_EQ(KeyCodes::FromMouseButton(SDL_BUTTON_LEFT), 323);
    EXPECT_EQ(KeyCodes::FromMouseButton(SDL_BUTTON_MIDDLE), 325);
}

TEST(KeyCode, DisplayNames) {
    // Left-hand modifiers show no side (304 is "Shift", 303 "Right Shift"), and codes past ASCII
    // come out as UTF-8: 246 becomes the two bytes C3 B6.
    const struct {
        KeyCode code;
        const char* name;
    } cases[] = {
        {Keys::None, ""}, {13, "Enter"}, {'!', "!"}, {'5', "5"}, {'@', "@"}, {'[', "["}, {'`', "`"}, {'~', "~"},
        {256, "Num 0"}, {265, "Num 9"}, {266, "Num ."}, {267, "Num /"}, {268, "Num *"}, {269, "Num -"},
        {270, "Num +"}, {271, "Num Enter"}, {272, "Num ="}, {273, "Up"}, {274, "Down"}, {275, "Right"},
        {276, "Left"}, {280, "Page Up"}, {281, "Page Down"}, {300, "Num"}, {301, "Caps"}, {302, "Scroll"},
        {303, "Right Shift"}, {304, "Shift"}, {305, "Right Control"}, {306, "Control"}, {307, "Right Alt"},
        {308, "Alt"}, {323, "Left Click"}, {324, "Right Click"}, {325, "Middle Click"}, {'a', "A"},
        {Keys::Space, "Space"}, {Keys::Escape, "Escape"}, {Keys::F1 + 11, "F12"}, {246, "\xC3\xB6"},
        {KeyCodes::ControllerButton(12), "JoystickButton12"},
    };
    for (const auto& c : cases) EXPECT_EQ(KeyCodes::Translate(c.code), c.name) << c.code;
    EXPECT_EQ(KeyCodes::TranslateColored(13), "<color=blue>Enter</color>");
}

TEST(KeyCode, NamesRoundTripThroughTheKeyList) {
    // The braced list needs one element type, hence KeyCode{'a'} rather than a bare char.
    for (KeyCode code : {KeyCode{'a'}, KeyCode{'0'}, Keys::Keypad0 + 3, Keys::LeftShift, Keys::Mouse2,
                         KeyCodes::ControllerButton(19), KeyCodes::ControllerButton(3, 8)}) {
        const std::string name = KeyCodes::Name(code);
        ASSERT_FALSE(name.empty()) << code;
        EXPECT_EQ(KeyCodes::FromName(name), code) << name;
    }
    // The button comes first and the joystick second.
    EXPECT_EQ(KeyCodes::Name(KeyCodes::ControllerButton(3, 8)), "Joystick8Button3");
    // An unknown name yields an empty optional, not Keys::None.
    EXPECT_FALSE(KeyCodes::FromName("NoSuchKey").has_value());
}

}  // namespace
