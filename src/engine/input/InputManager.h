#pragma once
// The input-mapping layer. The game asks for named buttons and axes ("Submit", "Horizontal", ...);
// the answer comes from the bindings table over keyboard, mouse and SDL game controllers. The
// layer also keeps the raw pointer state (mouse, touches, typed text) for the interface toolkit.
//
// Events arrive through HandleEvent (the App's onSdlEvent feeds it once connected). An event
// counts for the frame that runs after it was pumped: "went down this frame" means during the
// events before the current Time::frameCount() frame.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <SDL.h>
#include <glm/glm.hpp>

#include "engine/core/Event.h"
#include "engine/input/InputBinding.h"

namespace Engine {

class App;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// A finger on the screen, in window pixels with y pointing down.
struct Touch {
    std::int64_t fingerId = 0;
    glm::vec2 position{0.0f};
    glm::vec2 deltaPosition{0.0f};
    TouchPhase phase = TouchPhase::Began;
};

class InputManager {
public:
    static InputManager& Instance();

    // Listens to the app's SDL events (done by Instance() when an App exists).
    void Connect(App& app);
    void HandleEvent(const SDL_Event& event);
    // Forgets every pressed key, pointer and touch (not the bindings).
    void ResetState();

    // Named buttons and axes. While input is blocked they (and touches, typed text, the wheel)
    // all read as not pressed / 0 / empty.
    bool GetButtonDown(const std::string& name) const;
    bool GetButton(const std::string& name) const;
    bool GetButtonUp(const std::string& name) const;
    float GetAxisRaw(const std::string& name) const;
    // The direction (+1, -1) of a press that moved a named axis this frame, from the events: a
    // key, a pad arrow or a stick pushed past half way; 0 for none. Unlike the held value it keeps
    // a key that went down and up again before the frame.
    float GetAxisDown(const std::string& name) const;
    void SetInputBlocked(bool blocked) { blocked_ = blocked; }
    bool inputBlocked() const { return blocked_; }
    // While a text field is being edited, keyboard keys type text instead of driving named
    // buttons and axes (controllers and mouse buttons still do). Raw key queries are unaffected.
    void SetTextEditing(bool editing) { textEditing_ = editing; }
    bool textEditing() const { return textEditing_; }
    // While a text field is selected (even between edits), the keys that type or edit text
    // (characters, Space, Backspace, Delete, Home, End, Left, Right) are its own too: typing into
    // it must not move the selection or go back. Escape, Return and Up and Down still navigate.
    void SetTypingKeysReserved(bool reserved) { typingKeysReserved_ = reserved; }
    static bool IsTypingKey(KeyCode code);

    // Raw keys by key code (keyboard, mouse buttons, controller buttons).
    bool GetKey(KeyCode code) const;
    bool GetKeyDown(KeyCode code) const;
    bool GetKeyUp(KeyCode code) const;
    // The keyboard key or mouse button that went down this frame, or none.
    std::optional<KeyCode> KeyDownThisFrame() const;
    // The controller button that went down this frame as a "JoystickButton<n>" code, or none.
    std::optional<KeyCode> ControllerButtonDownThisFrame() const;
    // A pad's arrows pressed or its left stick pushed past half way this frame (any pad).
    bool PadSteeredThisFrame() const;

    // Bindings. Unknown unique names throw std::out_of_range. Every change is saved at once.
    const std::vector<InputBinding>& bindings() const { return bindings_; }
    const InputBinding& Binding(const std::string& uniqueName) const;
    bool GetInvert(const std::string& uniqueName) const;
    void SetInvert(const std::string& uniqueName, bool invert);
    void ResetToDefaults();
    void SetKey(const std::string& uniqueName, KeyCode code, KeyTarget target);
    // Sets the controller button (0 to 19) of a binding, for all controllers.
    void SetControllerButton(const std::string& uniqueName, int button);
    KeyCode GetKeyCode(const std::string& uniqueName, KeyTarget target) const;
    ControllerKey GetControllerKey(const std::string& uniqueName) const;

    // The bindings file: "<persistent data>/KeyBindings.xml".
    static std::filesystem::path BindingsFilePath();
    static std::filesystem::path BackupFilePath();
    // Loads the saved bindings; a missing file keeps the defaults with a warning, an unreadable one
    // is moved aside and gives the defaults, never a mix.
    void LoadPersonalBindings();
    // The controls menu edits against a backup: copy the file (none when there is no file yet),
    // restore it (no backup means the defaults), and drop it.
    void CreateBackup();
    void RestoreBackup();
    void DeleteBackup();

    // A key's name in the current keyboard layout (SDL's), falling back to KeyCodes::Translate.
    static std::string LayoutKeyName(KeyCode code);

    // Pointer state for the interface toolkit, in drawable pixels (the canvas's), y down.
    bool mousePresent() const { return mousePresent_; }
    glm::vec2 mousePosition() const { return mousePosition_; }
    glm::vec2 mouseDelta() const;
    glm::vec2 mouseScrollDelta() const;
    bool windowFocused() const { return windowFocused_; }
    // The touches of this frame (ended ones once, with phase Ended or Canceled).
    std::vector<Touch> touches() const;
    bool touchSupported() const { return touchSeen_ || SDL_GetNumTouchDevices() > 0; }
    // Text typed this frame (UTF-8).
    std::string textInput() const;
    // True when the last input meant for menus came from keyboard or controller (and before any
    // input), false after the mouse or a touch.
    bool lastInputFromKeyboardOrController() const { return lastKeyboardOrController_; }

    // Screen size used to convert touch positions; the app's window size when there is one.
    void SetScreenSize(glm::vec2 size) { screenSize_ = size; }
    glm::vec2 screenSize() const;

    // Raised when a binding changed, after saving.
    Event<> onBindingsChanged;

private:
    InputManager();
    std::uint64_t Stamp() const;
    glm::vec2 PointScale() const;
    bool Down(KeyCode code) const;
    InputBinding& Find(const std::string& uniqueName);
    const InputBinding* FindConst(const std::string& uniqueName) const;
    void Save();
    bool BindingButton(const InputBinding& b, bool (InputManager::*keyTest)(KeyCode) const) const;
    float ControllerAxisValue(const InputBinding& b) const;
    bool ControllerButtonIn(const InputBinding& b, bool (InputManager::*keyTest)(KeyCode) const) const;
    void PressKey(KeyCode code, bool down);
    void OpenController(int deviceIndex);
    int SlotOf(SDL_JoystickID id) const;

    struct TouchState {
        Touch touch;
        std::uint64_t beganStamp = 0, movedStamp = 0, endedStamp = 0;
        bool canceled = false;
    };

    std::vector<InputBinding> bindings_;
    bool blocked_ = false;
    bool textEditing_ = false;
    bool typingKeysReserved_ = false;
    bool KeyTakenByText(KeyCode code) const;
    std::set<KeyCode> held_;
    std::map<KeyCode, std::uint64_t> downStamp_;
    std::map<KeyCode, std::uint64_t> upStamp_;
    std::vector<std::pair<KeyCode, std::uint64_t>> downOrder_;
    std::map<SDL_JoystickID, int> controllerSlots_;  // instance id -> 1..8
    std::map<SDL_JoystickID, SDL_GameController*> controllers_;
    std::map<std::pair<int, int>, float> axes_;  // (slot, SDL axis) -> value, y up
    std::map<std::pair<int, int>, std::uint64_t> axisDownStamp_;  // when an axis was pushed past half way
    bool AxisWentDown(int slot, int sdlAxis) const;
    float DpadValue(int slot, int sdlAxis) const;
    bool mousePresent_ = true;  // desktops have a mouse; touch-only devices report touches
    glm::vec2 mousePosition_{0.0f};
    glm::vec2 mouseDelta_{0.0f};
    glm::vec2 scrollDelta_{0.0f};
    std::uint64_t mouseDeltaStamp_ = 0, scrollStamp_ = 0, textStamp_ = 0;
    std::string text_;
    bool windowFocused_ = true;
    std::map<std::int64_t, TouchState> touches_;
    bool touchSeen_ = false;
    // Until the pointer is used, menus show their selection so the first key press already acts.
    bool lastKeyboardOrController_ = true;
    glm::vec2 screenSize_{1280.0f, 720.0f};
    App* connectedApp_ = nullptr;
    std::filesystem::path loadedFrom_;
    std::shared_ptr<int> connectionMarker_;
    Subscription appSubscription_;
};

}  // namespace Engine
