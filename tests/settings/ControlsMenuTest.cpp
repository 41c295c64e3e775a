// The controls menu through real input (the bot driver pushes keys, pad buttons, clicks and
// taps): rebinding by keyboard and by the virtual controller, clearing, aborting, swapping a key
// bound elsewhere, the switches, reset to the defaults and cancel, on the real bindings file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "MenuScreensFixture.h"
#include "engine/input/KeyBindingsFile.h"
#include "engine/platform/FileHelpers.h"
#include "engine/input/InputManager.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "games/common/BotInput.h"
#include "settings/ControlsMenu.h"
#include "settings/SettingsMenu.h"
#include "settings/SettingsMenus.h"
#include "settings/UIRebindKey.h"

namespace Spatium {
namespace {

using Engine::KeyTarget;

// Drives the menu as a player would. Open brings up the menu with one kind of bot; Use, Key and
// Pad then act through it, running frames until the input is done. Shows reads what a row displays
// and KeyOf what the input manager holds, so a test can check that label and binding agree.
class ControlsMenuTest : public Testing::MenuScreensFixture {
protected:
    void SetUp() override {
        MenuScreensFixture::SetUp();
        RegisterSettingsMenus();
        std::filesystem::create_directories(folder.Path() / "data");
        input().LoadPersonalBindings();  // no file yet: the defaults
    }

    // The controls menu opened from the settings, with the bot's kind of input.
    void Open(BotInputKind kind, const std::function<void()>& beforeOpening = {}) {
        StartManagers();
        // The tests compare labels such as "PRESS ANY KEY" word for word, so the language is
        // fixed.
        persistence->Settings().Language = Language::English;
        persistence->Settings().HasAskedForPermissions = true;
        ASSERT_TRUE(persistence->AddProfile("Ada"));
        OpenMainMenu();
        bot = BotInput::Start(kind);
        Frames(2);
        // Runs before the controls menu exists, so changes made here belong to the state the menu
        // finds on opening, which is what cancelling returns to.
        if (beforeOpening) beforeOpening();
        ASSERT_TRUE(Use("Settings"));
        ASSERT_TRUE(Use("ControlsButton"));
        ASSERT_NE(ShownAs<ControlsMenu>(), nullptr);
    }
    // Lets the bot work on the named widget until it is done, for at most 600 frames, and says
    // whether it succeeded. A widget that is not there yet is waited for, while a failure reported
    // by the bot ends the wait at once.
    bool Use(const std::string& name) {
        for (int i = 0; i < 600; ++i) {
            // Looked up again in each round, so a widget that is rebuilt meanwhile is not reached
            // through an old pointer.
            if (Engine::GameObject* widget = Find(name)) {
                const BotInput::Progress p = bot->Activate(widget);
                if (p == BotInput::Progress::Done) {
                    // A few more frames let the menu react before the test looks at it.
                    Frames(3);
                    return true;
                }
                if (p == BotInput::Progress::Failed) return false;
            }
            Frame();
        }
        return false;
    }
    // Waits until the bot has played its input to the end, then gives the menu three frames to
    // take it in.
    void Idle() {
        while (bot->Busy()) Frame();
        Frames(3);
    }
    // Waits on both sides of the press: before, so it does not mix with input still running;
    // after, so the caller sees its effect.
    void Key(SDL_Keycode key) {
        Idle();
        bot->PressKey(key);
        Idle();
    }
    void Pad(SDL_GameControllerButton button) {
        Idle();
        bot->PressPadButton(button);
        Idle();
    }
    std::string Shows(const std::string& rebind) {
        Engine::GameObject* o = Find(rebind);
        Engine::Text* text = o ? o->GetComponentInChildren<Engine::Text>() : nullptr;
        return text ? text->text : "<none>";
    }
    // Reads the live binding from the input manager, not the file. Without a target it is the
    // positive primary key.
    static Engine::KeyCode KeyOf(const std::string& unique, KeyTarget target = KeyTarget::PositivePrimary) {
        return input().GetKeyCode(unique, target);
    }
    static std::filesystem::path File() { return Engine::InputManager::BindingsFilePath(); }

    // Null until Open starts it; Use, Key and Pad need it set.
    BotInput* bot = nullptr;
};

TEST_F(ControlsMenuTest, TheRowsComeInTheirOrderWithBothColumns) {
    Open(BotInputKind::Keyboard);
    auto* menu = ShownAs<ControlsMenu>();
    std::vector<std::string> rows;
    for (const auto& rebind : menu->rebindButtons()) {
        // Keyboard rows are told apart by their key target, as in "depth_keyboard/2". A controller
        // row has no such target and shows its name alone.
        rows.push_back(rebind->uniqueName + (rebind->isControllerKey ? "" : "/" + std::to_string(static_cast<int>(rebind->keyTarget))));
    }
    const std::vector<std::string> expected = {
        "submit_keyboard/0", "submit_keyboard/1", "cancel_keyboard/0", "cancel_keyboard/1", "openMenu_keyboard/0",
        "openMenu_keyboard/1", "toggleSound_keyboard/0", "toggleSound_keyboard/1", "depth_keyboard/0",
        "depth_keyboard/1", "depth_keyboard/2", "depth_keyboard/3", "horizontal_keyboard/2", "horizontal_keyboard/3",
        "horizontal_keyboard/0", "horizontal_keyboard/1", "vertical_keyboard/0", "vertical_keyboard/1",
        "vertical_keyboard/2", "vertical_keyboard/3", "toggleLight_keyboard/0", "toggleLight_keyboard/1",
        "lookAtTarget_keyboard/0", "lookAtTarget_keyboard/1", "submit_joypad", "cancel_joypad", "openMenu_joypad",
        "toggleSound_joypad", "toggleLight_joypad", "lookAtTarget_joypad"};
    EXPECT_EQ(rows, expected);
    // Toggles and controller rows sit in both columns; the three fixed rows in none.
    EXPECT_EQ(menu->primaryColumn.size(), 4u + 12u + 6u);
    // 22 in each column: the 4 toggles, half of the 24 keyboard rows, and the 6 controller rows,
    // which stand in both.
    EXPECT_EQ(menu->primaryColumn.size(), menu->secondaryColumn.size());
    // The expected label is asked from the layout, since the name of a key depends on the player's
    // keyboard.
    EXPECT_EQ(Shows("Rebind_submit_keyboard_positive_primary"),
              Engine::InputManager::LayoutKeyName(KeyOf("submit_keyboard")));
    EXPECT_EQ(Shows("Rebind_submit_joypad"), "A");
}

TEST_F(ControlsMenuTest, KeyboardRebindsClearsAbortsAndWritesTheFile) {
    // Not the confirm key: rebinding that would change the key the bot confirms with.
    Open(BotInputKind::Keyboard);
    const std::string sound = "Rebind_toggleSound_keyboard_positive_primary";
    // Kept for the last check of this test, which needs to know the key was not J to begin with.
    const Engine::KeyCode before = KeyOf("toggleSound_keyboard");
    ASSERT_TRUE(Use(sound));
    EXPECT_EQ(Shows(sound), "PRESS ANY KEY");
    Key(SDLK_k);
    EXPECT_EQ(KeyOf("toggleSound_keyboard"), Engine::KeyCode{'k'});
    EXPECT_EQ(Shows(sound), "K");
    // The file holds the key as a number, 107 being the code of 'k'. It is written by the rebind
    // itself, without pressing save.
    EXPECT_NE(Engine::ReadFile(File()).find("PositivePrimary=\"107\""), std::string::npos);

    // The key bound already clears it.
    ASSERT_TRUE(Use(sound));
    ASSERT_EQ(Shows(sound), "PRESS ANY KEY");
    Key(SDLK_k);
    EXPECT_EQ(KeyOf("toggleSound_keyboard"), Engine::Keys::None);

    // Escape aborts and keeps what was there; the menu stays.
    ASSERT_TRUE(Use(sound));
    // Binds J first, so the abort that follows has a binding to keep; after the clearing above
    // there was none.
    Key(SDLK_j);
    ASSERT_TRUE(Use(sound));
    Key(SDLK_ESCAPE);
    EXPECT_EQ(KeyOf("toggleSound_keyboard"), Engine::KeyCode{'j'});
    EXPECT_EQ(Shows(sound), "J");
    EXPECT_NE(ShownAs<ControlsMenu>(), nullptr) << "Escape does not leave the controls menu";
    // Had J been the default, finding it bound would not prove that the rebind had worked.
    EXPECT_NE(before, Engine::KeyCode{'j'});
}

TEST_F(ControlsMenuTest, AKeyBoundElsewhereIsSwappedOnlyWhenThePlayerSaysSo) {
    Open(BotInputKind::Keyboard);
    const Engine::KeyCode submit = KeyOf("submit_keyboard");
    const Engine::KeyCode cancel = KeyOf("cancel_keyboard");
    // Without a bound submit key there would be no key to press and no conflict to raise.
    ASSERT_NE(submit, Engine::Keys::None);
    // The bot pushes SDL events, so the engine's key code is translated first.
    const SDL_Keycode submitKey = Engine::KeyCodes::ToSdl(submit);
    // Declined: nothing changes.
    ASSERT_TRUE(Use("Rebind_cancel_keyboard_positive_primary"));
    Key(submitKey);
    ASSERT_TRUE(PopupOpen()) << "the conflict is named";
    // This is the popup's own button; the menu's is called "CancelButton".
    ASSERT_TRUE(Use("Cancel"));
    EXPECT_FALSE(PopupOpen());
    EXPECT_EQ(KeyOf("submit_keyboard"), submit);
    EXPECT_EQ(KeyOf("cancel_keyboard"), cancel);
    // Accepted: the two swap.
    ASSERT_TRUE(Use("Rebind_cancel_keyboard_positive_primary"));
    Key(submitKey);
    ASSERT_TRUE(PopupOpen());
    ASSERT_TRUE(Use("Confirm"));
    EXPECT_EQ(KeyOf("cancel_keyboard"), submit);
    EXPECT_EQ(KeyOf("submit_keyboard"), cancel);
}

TEST_F(ControlsMenuTest, TheControllerRebindsItsButtonsAndBackAborts) {
    Open(BotInputKind::Gamepad);
    const std::string light = "Rebind_toggleLight_joypad";
    const Engine::ControllerKey before = input().GetControllerKey("toggleLight_joypad");
    ASSERT_TRUE(Use(light));
    EXPECT_EQ(Shows(light), "PRESS ANY KEY");
    // While a row is waiting for a button, Back means abort and is not taken as the new binding.
    Pad(SDL_CONTROLLER_BUTTON_BACK);
    EXPECT_EQ(input().GetControllerKey("toggleLight_joypad"), before);
    ASSERT_TRUE(Use(light));
    Pad(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
    EXPECT_EQ(input().GetControllerKey("toggleLight_joypad"), Engine::ControllerKey::RB);
    EXPECT_EQ(Shows(light), "RB");
    // Controller buttons are stored by name, unlike keyboard keys, which are stored as numbers.
    EXPECT_NE(Engine::ReadFile(File()).find("ControllerKey=\"RB\""), std::string::npos);
}

TEST_F(ControlsMenuTest, CancelPutsBackTheFileAndSwitchesAsTheyWereOnOpening) {
    // N is bound before the menu opens, so the file to return to differs from the defaults.
    // Otherwise a cancel that simply reset the bindings would pass too.
    Open(BotInputKind::Touch, [] { input().SetKey("toggleSound_keyboard", Engine::KeyCode{'n'}, KeyTarget::PositivePrimary); });
    const std::string opened = Engine::ReadFile(File());
    // The backup exists while the menu is open, even before anything has been changed in it.
    ASSERT_TRUE(std::filesystem::exists(Engine::InputManager::BackupFilePath()));
    // A touch player switches the first toggle; the rest changed as another player left them.
    ASSERT_TRUE(Use("ForceKeyboardControllerNavigationToggle"));
    EXPECT_TRUE(SavedSettings().ForceKeyboardControllerNavigation);
    // Set directly on the input manager, past the menu's rows, so cancel has to restore changes
    // the menu did not make itself.
    input().SetInvert("lookY_mouse", true);
    input().SetKey("toggleSound_keyboard", Engine::Keys::None, KeyTarget::PositivePrimary);
    ASSERT_TRUE(Use("CancelButton"));
    EXPECT_EQ(ShownAs<ControlsMenu>(), nullptr);
    EXPECT_EQ(Engine::ReadFile(File()), opened) << "byte for byte, the cleared key included";
    // The file alone is not enough: the bindings in memory have to go back as well.
    EXPECT_EQ(KeyOf("toggleSound_keyboard"), Engine::KeyCode{'n'});
    EXPECT_FALSE(input().GetInvert("lookY_mouse"));
    EXPECT_FALSE(SavedSettings().ForceKeyboardControllerNavigation);
    EXPECT_FALSE(std::filesystem::exists(Engine::InputManager::BackupFilePath())) << "no backup once closed";
}

TEST_F(ControlsMenuTest, ResetGivesTheDefaultsAndSaveKeepsThem) {
    // The mouse bot clicks and does not confirm by key, so the submit key can be changed here
    // without getting in its way.
    Open(BotInputKind::Mouse, [this] {
        input().SetKey("submit_keyboard", Engine::KeyCode{'q'}, KeyTarget::PositivePrimary);
        persistence->SetForceKeyboardControllerNavigation(true);
    });
    auto* menu = ShownAs<ControlsMenu>();
    // Shows that the switch was on when the menu opened, so finding it off later is the work of
    // the reset.
    EXPECT_TRUE(menu->keyboardControllerNavigationToggle->isOn());
    ASSERT_TRUE(Use("ResetButton"));
    ASSERT_TRUE(PopupOpen());
    ASSERT_TRUE(Use("Confirm"));
    // Compares the whole set of bindings, not just the submit key that was changed.
    EXPECT_EQ(input().bindings(), Engine::DefaultKeyBindings());
    EXPECT_FALSE(SavedSettings().ForceKeyboardControllerNavigation);
    EXPECT_FALSE(menu->keyboardControllerNavigationToggle->isOn()) << "the toggles show the reset";
    ASSERT_TRUE(Use("SaveButton"));
    EXPECT_NE(ShownAs<SettingsMenu>(), nullptr);
    // The file is parsed and its bindings compared, so the check does not depend on how the text
    // is laid out.
    EXPECT_EQ(Engine::KeyBindingsFile::Read(Engine::ReadFile(File()), Engine::DefaultKeyBindings()),
              Engine::DefaultKeyBindings());
}

}  // namespace
}  // namespace Spatium
