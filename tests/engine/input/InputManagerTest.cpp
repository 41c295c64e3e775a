// The input-mapping layer over real SDL events: named buttons and axes, the global block, the
// bindings file on disk (missing, malformed, backups) and a virtual game controller.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/TempFolder.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputManager.h"
#include "engine/input/KeyBindingsFile.h"
#include "engine/platform/AppServices.h"
#include "engine/platform/FileHelpers.h"

namespace {

using namespace Engine;
namespace fs = std::filesystem;

// Feeds SDL events through the queue into the shared InputManager and checks what its named
// bindings, touches and key queries report in the frame that follows. Frame drains the queue
// before it runs the world, so a pushed event takes effect in that frame. The manager is a
// singleton whose state outlives a test, so SetUp and TearDown reset it, and the bindings file
// lives in a folder owned by the fixture. Log messages land in a vector, which is how the tests
// see warnings about a missing or broken file.
class InputManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
        // The path must be set before the bindings are loaded, or they would come from another
        // folder.
        AppServices::SetPersistentDataPath(folder.Path());
        Log::SetSink([this](LogLevel, std::string_view m) { logged.emplace_back(m); });
        input().ResetState();
        input().SetInputBlocked(false);
        input().LoadPersonalBindings();
        // Loading from the new folder has just logged a warning; it is dropped so that tests see
        // just their own messages.
        logged.clear();
    }
    void TearDown() override {
        // The sink captures this fixture, so it is removed before the fixture is destroyed.
        Log::SetSink({});
        input().ResetState();
        SDL_Quit();
    }

    static InputManager& input() { return InputManager::Instance(); }

    // Hands queued SDL events to the layer and runs the frame they belong to.
    void Frame() {
        SDL_Event e;
        while (SDL_PollEvent(&e)) input().HandleEvent(e);
        world.RunFrame(0.016f);
    }
    static void Key(SDL_Keycode key, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = key;
        SDL_PushEvent(&e);
    }
    bool Logged(const std::string& text) const {
        for (const auto& m : logged) {
            if (m.find(text) != std::string::npos) return true;
        }
        return false;
    }

    Testing::TempFolder folder;
    World world;
    std::vector<std::string> logged;
};

TEST_F(InputManagerTest, ButtonsAndAxesFollowKeysForOneFrame) {
    Key(SDLK_RETURN, true);
    Key(SDLK_a, true);
    Frame();
    EXPECT_TRUE(input().GetButtonDown("Submit"));
    EXPECT_TRUE(input().GetButton("Submit"));
    // The a key alone drives the axis to its negative end; Right adds +1 later and brings it to 0.
    EXPECT_FLOAT_EQ(input().GetAxisRaw("Horizontal"), -1.0f);
    EXPECT_TRUE(input().lastInputFromKeyboardOrController());
    Frame();
    EXPECT_FALSE(input().GetButtonDown("Submit"));  // only the frame it went down
    EXPECT_TRUE(input().GetButton("Submit"));
    Key(SDLK_RIGHT, true);  // both directions held cancel out
    Frame();
    EXPECT_FLOAT_EQ(input().GetAxisRaw("Horizontal"), 0.0f);

    input().SetInputBlocked(true);
    // Escape is pushed while the block is on, and Return is still held from before: the block
    // hides both the new press and the old hold.
    Key(SDLK_ESCAPE, true);
    Frame();
    EXPECT_FALSE(input().GetButtonDown("Cancel"));
    EXPECT_FALSE(input().GetButton("Submit"));
    EXPECT_FALSE(input().KeyDownThisFrame().has_value());
    input().SetInputBlocked(false);
    // Return went down before the block; its release afterwards still counts as a button up, so
    // the hold wasn't lost.
    Key(SDLK_RETURN, false);
    Frame();
    EXPECT_TRUE(input().GetButtonUp("Submit"));
    EXPECT_FALSE(input().GetButton("Submit"));
}

TEST_F(InputManagerTest, MissingFileWarnsAndKeepsDefaults) {
    // SetUp has loaded once already, but its messages were cleared, so the warning has to come
    // from this call.
    input().LoadPersonalBindings();
    EXPECT_TRUE(Logged("No Saved Bindings Found"));
    EXPECT_EQ(input().bindings(), DefaultKeyBindings());
}

TEST_F(InputManagerTest, ChangesAreSavedAndReloaded) {
    input().SetKey("submit_keyboard", 'k', KeyTarget::PositiveSecondary);
    input().SetInvert("lookY_mouse", true);
    input().SetControllerButton("submit_joypad", 12);  // has no name in the file
    // The setters save by themselves: no save call comes between them and this read.
    EXPECT_EQ(ReadFile(InputManager::BindingsFilePath()), KeyBindingsFile::Write(input().bindings()));

    input().ResetState();
    input().LoadPersonalBindings();
    EXPECT_FALSE(Logged("Bindings Error"));
    EXPECT_EQ(input().GetKeyCode("submit_keyboard", KeyTarget::PositiveSecondary), 'k');
    EXPECT_TRUE(input().GetInvert("lookY_mouse"));
    EXPECT_EQ(static_cast<int>(input().GetControllerKey("submit_joypad")), 12);

    input().ResetToDefaults();
    EXPECT_EQ(input().bindings(), DefaultKeyBindings());
    EXPECT_THROW(input().SetKey("no_such_binding", 'x', KeyTarget::PositivePrimary), std::out_of_range);
    EXPECT_THROW(input().SetControllerButton("submit_joypad", 20), std::out_of_range);
}

TEST_F(InputManagerTest, MalformedFileGivesAllDefaultsAndIsMovedAside) {
    // The first element is valid and differs from the default; a later one is broken. Nothing of
    // the file may be applied.
    auto bindings = DefaultKeyBindings();
    bindings[0].positivePrimary = 'z';
    std::string text = KeyBindingsFile::Write(bindings);
    // rfind picks the last element's attribute; its 13 characters up to the opening quote are
    // replaced by the same text plus x, which leaves no valid number.
    const auto at = text.rfind("Sensitivity=\"");
    text.replace(at, 13, "Sensitivity=\"x");
    WriteFileAtomically(InputManager::BindingsFilePath(), text);

    input().SetKey("cancel_keyboard", 'c', KeyTarget::PositivePrimary);  // rewrites the file, so
    WriteFileAtomically(InputManager::BindingsFilePath(), text);           // put the bad one back
    input().LoadPersonalBindings();

    EXPECT_TRUE(Logged("Bindings Error"));
    EXPECT_EQ(input().bindings(), DefaultKeyBindings());
    EXPECT_FALSE(fs::exists(InputManager::BindingsFilePath()));
    int asideCount = 0;
    for (const auto& entry : fs::directory_iterator(folder.Path())) {
        if (entry.path().filename().string().starts_with("KeyBindings.xml.unreadable")) {
            ++asideCount;
            EXPECT_EQ(ReadFile(entry.path()), text);
        }
    }
    EXPECT_EQ(asideCount, 1);
}

TEST_F(InputManagerTest, RestoringABackupGivesTheFileAsItWas) {
    input().SetKey("depth_keyboard", 'i', KeyTarget::PositivePrimary);
    const std::string before = ReadFile(InputManager::BindingsFilePath());
    input().CreateBackup();
    // These changes come after the backup: one key is cleared and another replaced, and both must
    // come back.
    input().SetKey("depth_keyboard", Keys::None, KeyTarget::PositivePrimary);
    input().SetKey("horizontal_keyboard", 'j', KeyTarget::NegativePrimary);
    input().RestoreBackup();
    EXPECT_EQ(ReadFile(InputManager::BindingsFilePath()), before);
    EXPECT_EQ(input().GetKeyCode("depth_keyboard", KeyTarget::PositivePrimary), 'i');
    EXPECT_EQ(input().GetKeyCode("horizontal_keyboard", KeyTarget::NegativePrimary), 'a');
    EXPECT_FALSE(fs::exists(InputManager::BackupFilePath()));
}

TEST_F(InputManagerTest, RestoringWithoutAnyEarlierFileGivesTheDefaults) {
    // First run: no bindings file exists when the backup is made.
    input().CreateBackup();
    input().SetKey("submit_keyboard", Keys::None, KeyTarget::PositivePrimary);
    ASSERT_TRUE(fs::exists(InputManager::BindingsFilePath()));
    input().RestoreBackup();
    EXPECT_EQ(input().bindings(), DefaultKeyBindings());
    // With no file at backup time, restoring also removes the file SetKey has written, so a later
    // load finds none.
    EXPECT_FALSE(fs::exists(InputManager::BindingsFilePath()));
}

TEST_F(InputManagerTest, TouchesAreInPixelsAndTheirMouseEchoIsIgnored) {
    input().SetScreenSize({800.0f, 600.0f});
    SDL_Event e{};
    e.type = SDL_FINGERDOWN;
    e.tfinger.fingerId = 7;
    e.tfinger.x = 0.25f;
    e.tfinger.y = 0.5f;
    SDL_PushEvent(&e);
    SDL_Event echo{};
    echo.type = SDL_MOUSEBUTTONDOWN;
    // SDL marks mouse events it makes from touches with this id; a press carrying it must not
    // register as Mouse0.
    echo.button.which = SDL_TOUCH_MOUSEID;
    echo.button.button = SDL_BUTTON_LEFT;
    SDL_PushEvent(&echo);
    Frame();
    auto touches = input().touches();
    ASSERT_EQ(touches.size(), 1u);
    EXPECT_EQ(touches[0].phase, TouchPhase::Began);
    // SDL gives touch positions as fractions of the window: 0.25 * 800 = 200 and 0.5 * 600 = 300.
    EXPECT_FLOAT_EQ(touches[0].position.x, 200.0f);
    EXPECT_FLOAT_EQ(touches[0].position.y, 300.0f);
    EXPECT_FALSE(input().GetKey(Keys::Mouse0));
    EXPECT_FALSE(input().lastInputFromKeyboardOrController());

    Frame();
    ASSERT_EQ(input().touches().size(), 1u);
    EXPECT_EQ(input().touches()[0].phase, TouchPhase::Stationary);
    e.type = SDL_FINGERUP;
    // e still holds finger 7 and y 0.5, so just x moves: (0.5 - 0.25) * 800 = 200 pixels.
    e.tfinger.x = 0.5f;
    SDL_PushEvent(&e);
    Frame();
    touches = input().touches();
    // An ended touch stays listed for the frame of its release, so that callers can see it end.
    ASSERT_EQ(touches.size(), 1u);
    EXPECT_EQ(touches[0].phase, TouchPhase::Ended);
    EXPECT_FLOAT_EQ(touches[0].deltaPosition.x, 200.0f);
    Frame();
    EXPECT_TRUE(input().touches().empty());
}

TEST_F(InputManagerTest, VirtualControllerDrivesPadBindings) {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(index, 0) << SDL_GetError();
    SDL_Joystick* joystick = SDL_JoystickOpen(index);
    ASSERT_NE(joystick, nullptr);
    Frame();  // device added

    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, 1);
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_DPAD_DOWN, 1);
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, -32767);  // pushed up
    // The virtual values are sampled by this update, which queues the events Frame then reads.
    SDL_JoystickUpdate();
    Frame();
    EXPECT_TRUE(input().GetButtonDown("Submit"));
    // Up on the stick is negative in SDL, while Depth counts it as positive.
    EXPECT_FLOAT_EQ(input().GetAxisRaw("Depth"), 1.0f);
    const auto button = input().ControllerButtonDownThisFrame();
    ASSERT_TRUE(button.has_value());
    EXPECT_TRUE(KeyCodes::Name(*button).starts_with("JoystickButton"));
    EXPECT_TRUE(input().lastInputFromKeyboardOrController());

    // Rebinding "Submit" to the unnamed pad button 12 makes that button submit.
    input().SetControllerButton("submit_joypad", 12);
    // DPAD_DOWN is button 12 in SDL. It is still held from the earlier frame, so it is released
    // for a frame first; otherwise the next press would be no new button down.
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, 0);
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_DPAD_DOWN, 0);
    SDL_JoystickUpdate();
    Frame();
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_DPAD_DOWN, 1);
    SDL_JoystickUpdate();
    Frame();
    EXPECT_TRUE(input().GetButtonDown("Submit"));
    EXPECT_EQ(input().ControllerButtonDownThisFrame(), KeyCodes::ControllerButton(12));

    SDL_JoystickClose(joystick);
    SDL_JoystickDetachVirtual(index);
    // The singleton handles the removal here, while SDL is still running.
    Frame();
}

}  // namespace
