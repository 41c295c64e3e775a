/*
 * Turns SDL events into per-frame input state and answers queries about keys, named buttons, axes,
 * mouse, text and touches. HandleEvent records what happened under a stamp, the number of the
 * coming frame, and the queries compare that stamp with the current frame count, so momentary
 * input expires without a clearing pass. Named queries walk the bindings and combine those sharing
 * a name. While input is blocked, events are still recorded but button and axis queries answer
 * with nothing. The bindings are loaded from a personal file, saved after each edit, and can be
 * backed up and restored.
 */
#include "engine/input/InputManager.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/KeyBindingsFile.h"
#include "engine/platform/AppServices.h"
#include "engine/platform/FileHelpers.h"

namespace Engine {
namespace {

// Smaller stick and trigger values read as 0. Values from here on pass unscaled, so the reading
// jumps from 0 to 0.19 instead of rising smoothly.
constexpr float kStickDeadZone = 0.19f;
// A stick pushed this far counts as menu input from the controller.
constexpr float kStickMenuThreshold = 0.5f;

// SDL controller buttons in our numbering (0 to 9 named, then the rest).
int ButtonNumber(Uint8 sdlButton) {
    // The first ten results must match ControllerKey, and 11 to 14 (up, down, left, right) are
    // used as literal numbers by HandleEvent, DpadValue and GetAxisDown. Renumbering here means
    // changing those too. HandleEvent ignores a button that gives -1.
    switch (sdlButton) {
        case SDL_CONTROLLER_BUTTON_A: return 0;
        case SDL_CONTROLLER_BUTTON_B: return 1;
        case SDL_CONTROLLER_BUTTON_X: return 2;
        case SDL_CONTROLLER_BUTTON_Y: return 3;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return 4;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return 5;
        case SDL_CONTROLLER_BUTTON_BACK: return 6;
        case SDL_CONTROLLER_BUTTON_START: return 7;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK: return 8;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return 9;
        case SDL_CONTROLLER_BUTTON_GUIDE: return 10;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return 11;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return 12;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return 13;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return 14;
        case SDL_CONTROLLER_BUTTON_MISC1: return 15;
        case SDL_CONTROLLER_BUTTON_PADDLE1: return 16;
        case SDL_CONTROLLER_BUTTON_PADDLE2: return 17;
        case SDL_CONTROLLER_BUTTON_PADDLE3: return 18;
        case SDL_CONTROLLER_BUTTON_PADDLE4: return 19;
        default: return -1;
    }
}

float StickValue(float v) { return std::fabs(v) < kStickDeadZone ? 0.0f : v; }

}  // namespace

InputManager& InputManager::Instance() {
    static InputManager instance;
    // The handler's copy of the marker dies with the app's event, even when a new app later
    // lives at the same address.
    const bool connected = instance.connectionMarker_ && instance.connectionMarker_.use_count() > 1;
    // Checked on each call, because the manager outlives any single app: the first call made while
    // a new app is current subscribes to that app's events.
    if (App* app = App::Current(); app && (app != instance.connectedApp_ || !connected)) instance.Connect(*app);
    return instance;
}

// The constructor may run before an app has chosen its data folder; Connect compares loadedFrom_
// with the path then in force and reads again if they differ.
InputManager::InputManager() : bindings_(DefaultKeyBindings()) { LoadPersonalBindings(); }

void InputManager::Connect(App& app) {
    connectedApp_ = &app;
    // The app chooses the data folder before its first frame; bindings read from elsewhere
    // earlier are read again from there.
    if (loadedFrom_ != BindingsFilePath()) LoadPersonalBindings();
    // A fresh marker must exist before the lambda copies it. The member holds one reference and
    // the handler the second, so a use count of 1 tells Instance that the handler is gone.
    connectionMarker_ = std::make_shared<int>(0);
    appSubscription_ = app.onSdlEvent.Subscribe([this, marker = connectionMarker_](const SDL_Event& e) { HandleEvent(e); });
}

// Forgets recorded input but keeps the bindings, the open controllers with their slots, the app
// subscription and the blocked flag. A stick that is held still reads 0 afterwards until its next
// motion event.
void InputManager::ResetState() {
    held_.clear();
    downStamp_.clear();
    upStamp_.clear();
    downOrder_.clear();
    axes_.clear();
    axisDownStamp_.clear();
    mouseDelta_ = scrollDelta_ = glm::vec2(0.0f);
    text_.clear();
    touches_.clear();
    windowFocused_ = true;
    lastKeyboardOrController_ = true;
    textEditing_ = false;
    typingKeysReserved_ = false;
}

// Events are taken in ahead of the frame that uses them. One handled while the frame count is 41
// is stamped 42, and the queries see it while the count is 42.
std::uint64_t InputManager::Stamp() const { return Time::frameCount() + 1; }

void InputManager::PressKey(KeyCode code, bool down) {
    if (code == Keys::None) return;
    if (down) {
        // Only the change from up to down counts, so a second down event for a held key gives no
        // new stamp.
        if (held_.insert(code).second) {
            downStamp_[code] = Stamp();
            downOrder_.emplace_back(code, Stamp());
            // The list exists to tell which key of a frame came first; dropping the oldest beyond
            // 64 keeps it from growing over the whole run.
            if (downOrder_.size() > 64) downOrder_.erase(downOrder_.begin());
        }
    } else if (held_.erase(code) != 0) {
        // The down stamp stays in place, so a key pressed and released before the same frame
        // reports both down and up in it, although GetKey no longer sees it as held.
        upStamp_[code] = Stamp();
    }
}

// Prefers the live size of the app and falls back to the stored size when there is no app or its
// size is not yet positive.
glm::vec2 InputManager::screenSize() const {
    if (App* app = App::Current(); app && app->width() > 0 && app->height() > 0) {
        return glm::vec2(static_cast<float>(app->width()), static_cast<float>(app->height()));
    }
    return screenSize_;
}

glm::vec2 InputManager::PointScale() const {
    // On high-density displays the window's points are not its pixels.
    App* app = App::Current();
    if (!app || !app->window()) return glm::vec2(1.0f);
    int w = 0, h = 0;
    SDL_GetWindowSize(app->window(), &w, &h);
    if (w <= 0 || h <= 0) return glm::vec2(1.0f);
    // A window of 800 by 600 points drawn at 1600 by 1200 pixels gives a factor of 2 on both axes,
    // so an SDL position of (100, 50) becomes (200, 100).
    return screenSize() / glm::vec2(static_cast<float>(w), static_cast<float>(h));
}

void InputManager::HandleEvent(const SDL_Event& e) {
    const std::uint64_t stamp = Stamp();
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const KeyCode code = KeyCodes::FromSdl(e.key.keysym.sym);
            if (e.key.repeat) {
                // Held editing keys repeat while text is edited; other repeats mean nothing.
                const bool editingKey = code == Keys::Backspace || code == Keys::Delete || code == Keys::LeftArrow ||
                                        code == Keys::RightArrow;
                // Renewing just the down stamp makes GetKeyDown fire again for the repeat. The key
                // stays held, and KeyDownThisFrame does not report it, since downOrder_ is left
                // alone.
                if (textEditing_ && editingKey && e.type == SDL_KEYDOWN) downStamp_[code] = stamp;
                break;
            }
            PressKey(code, e.type == SDL_KEYDOWN);
            if (e.type == SDL_KEYDOWN && code != Keys::None) lastKeyboardOrController_ = true;
            break;
        }
        case SDL_TEXTINPUT:
            // Several text events can arrive for one frame. The first with a new stamp drops the
            // old text and the later ones append. Mouse movement and scrolling below gather in the
            // same way.
            if (textStamp_ != stamp) text_.clear();
            textStamp_ = stamp;
            text_ += e.text.text;
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // synthesised from a touch
            mousePresent_ = true;
            if (mouseDeltaStamp_ != stamp) mouseDelta_ = glm::vec2(0.0f);
            mouseDeltaStamp_ = stamp;
            mouseDelta_ += glm::vec2(static_cast<float>(e.motion.xrel), static_cast<float>(e.motion.yrel)) * PointScale();
            // The position is the latest one, not a sum, but needs the same conversion from points
            // to pixels as the movement.
            mousePosition_ = glm::vec2(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)) * PointScale();
            lastKeyboardOrController_ = false;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            mousePresent_ = true;
            mousePosition_ = glm::vec2(static_cast<float>(e.button.x), static_cast<float>(e.button.y)) * PointScale();
            PressKey(KeyCodes::FromMouseButton(e.button.button), e.type == SDL_MOUSEBUTTONDOWN);
            lastKeyboardOrController_ = false;
            break;
        case SDL_MOUSEWHEEL:
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            if (scrollStamp_ != stamp) scrollDelta_ = glm::vec2(0.0f);
            scrollStamp_ = stamp;
            scrollDelta_ += glm::vec2(e.wheel.preciseX, e.wheel.preciseY);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            touchSeen_ = true;
            lastKeyboardOrController_ = false;
            // Touches that ended in an earlier frame are gone now.
            std::erase_if(touches_, [&](const auto& kv) { return kv.second.endedStamp != 0 && kv.second.endedStamp < stamp; });
            const glm::vec2 size = screenSize();
            // SDL gives finger positions as fractions of the window: 0.5 across a width of 1280 is
            // pixel 640.
            const glm::vec2 pos(e.tfinger.x * size.x, e.tfinger.y * size.y);
            TouchState& t = touches_[static_cast<std::int64_t>(e.tfinger.fingerId)];
            if (e.type == SDL_FINGERDOWN) {
                // SDL may use a finger id again, so a new touch starts from a clean state; an old
                // ended stamp would otherwise hide it.
                t = TouchState{};
                t.touch.fingerId = static_cast<std::int64_t>(e.tfinger.fingerId);
                t.touch.position = pos;
                t.beganStamp = stamp;
            } else {
                t.touch.fingerId = static_cast<std::int64_t>(e.tfinger.fingerId);
                // Movement adds up over the events of one frame: moves of 3 and 4 pixels report 7.
                // The first move with a new stamp starts again from zero.
                if (t.movedStamp != stamp) t.touch.deltaPosition = glm::vec2(0.0f);
                t.touch.deltaPosition += pos - t.touch.position;
                t.touch.position = pos;
                if (e.type == SDL_FINGERMOTION) t.movedStamp = stamp;
                else t.endedStamp = stamp;
            }
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
            // For this event, which is a device index, while the removal, button and axis events
            // carry an instance id. OpenController converts between the two.
            OpenController(e.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED: {
            const auto it = controllers_.find(e.cdevice.which);
            if (it != controllers_.end()) {
                SDL_GameControllerClose(it->second);
                controllers_.erase(it);
            }
            // The slot has to be read before its entry is erased, since SlotOf answers 0 for an
            // unknown id. Dropping the slot's axes keeps a stick that was pushed at removal from
            // steering on.
            const int slot = SlotOf(e.cdevice.which);
            controllerSlots_.erase(e.cdevice.which);
            std::erase_if(axes_, [&](const auto& kv) { return kv.first.first == slot; });
            break;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const int button = ButtonNumber(e.cbutton.button);
            if (button < 0) break;
            const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
            // Each button is recorded under slot 0, which stands for any controller, and below
            // also under the controller's own slot, so a binding with either kind of target finds
            // it.
            PressKey(KeyCodes::ControllerButton(button, 0), down);
            const int slot = SlotOf(e.cbutton.which);
            if (slot > 0) PressKey(KeyCodes::ControllerButton(button, slot), down);
            // The pad's arrows move like the left stick (menus are walked with either).
            if (down && button >= 11 && button <= 14) {
                // Buttons 11 and 12 are up and down and go to the vertical axis; 13 and 14 are
                // left and right and go to the horizontal one.
                axisDownStamp_[{slot, button <= 12 ? SDL_CONTROLLER_AXIS_LEFTY : SDL_CONTROLLER_AXIS_LEFTX}] = stamp;
            }
            if (down) lastKeyboardOrController_ = true;
            break;
        }
        case SDL_CONTROLLERAXISMOTION: {
            float v = static_cast<float>(e.caxis.value) / 32767.0f;
            // SDL's range runs from -32768 to 32767, so a stick fully over to the negative side
            // would come out slightly below -1.
            v = std::clamp(v, -1.0f, 1.0f);
            // Sticks read positive upwards; SDL's y points down.
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY || e.caxis.axis == SDL_CONTROLLER_AXIS_RIGHTY) v = -v;
            float& stored = axes_[{SlotOf(e.caxis.which), e.caxis.axis}];
            // The stamp marks the crossing, not the position: going from 0.3 to 0.6 sets it, going
            // on from 0.6 to 0.9 does not. The old value must therefore be compared before it is
            // overwritten.
            if (std::fabs(stored) < kStickMenuThreshold && std::fabs(v) >= kStickMenuThreshold) {
                axisDownStamp_[{SlotOf(e.caxis.which), e.caxis.axis}] = stamp;
                lastKeyboardOrController_ = true;
            }
            stored = v;
            break;
        }
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) windowFocused_ = true;
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) windowFocused_ = false;
            if (e.window.event == SDL_WINDOWEVENT_ENTER) mousePresent_ = true;
            break;
        default:
            break;
    }
}

void InputManager::OpenController(int deviceIndex) {
    // Plain joysticks without a game controller mapping are skipped.
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) return;
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    if (controllers_.count(id)) {
        SDL_GameControllerClose(controller);  // SDL counts opens; keep one
        return;
    }
    controllers_[id] = controller;
    // Takes the lowest free slot, so a controller plugged in after slot 1 was freed becomes 1 even
    // if 2 is in use. With every slot taken it gets none and is heard just through bindings that
    // accept any controller.
    for (int slot = 1; slot <= Keys::kMaxControllers; ++slot) {
        const bool used = std::any_of(controllerSlots_.begin(), controllerSlots_.end(),
                                      [&](const auto& kv) { return kv.second == slot; });
        if (!used) {
            controllerSlots_[id] = slot;
            break;
        }
    }
}

// 0 means no slot was given. Real slots start at 1, so 0 is also free to mean any controller in
// the bindings.
int InputManager::SlotOf(SDL_JoystickID id) const {
    const auto it = controllerSlots_.find(id);
    return it == controllerSlots_.end() ? 0 : it->second;
}

// ---------------------------------------------------------------------------------------------
// Queries

bool InputManager::IsTypingKey(KeyCode code) {
    switch (code) {
        case Keys::Backspace:
        case Keys::Delete:
        case Keys::Space:
        case Keys::Home:
        case Keys::End:
        case Keys::LeftArrow:
        case Keys::RightArrow: return true;
        default: break;
    }
    // Characters (their code is the character's) and the keypad's digits and signs.
    return (code > Keys::Space && code < Keys::Delete) || (code >= 0xA0 && code < Keys::Keypad0) ||
           (code >= Keys::Keypad0 && code <= Keys::KeypadPlus) || code == Keys::KeypadEquals;
}

// While text is edited, keyboard keys do not drive named bindings; with typing keys merely
// reserved, that holds for the keys that type or move the caret. Codes from Mouse0 up are not
// affected. GetKey and GetKeyDown do not ask this, so a text field can still read its own keys.
bool InputManager::KeyTakenByText(KeyCode code) const {
    if (code >= Keys::Mouse0 || code == Keys::None) return false;
    return textEditing_ || (typingKeysReserved_ && IsTypingKey(code));
}

// Reads the held set rather than a stamp, so it stays true over many frames. Since events are
// recorded during a block, a key still held when the block ends reads as held at once.
bool InputManager::GetKey(KeyCode code) const { return !blocked_ && held_.count(code) != 0; }

// Stamps are never removed after their frame; comparing for equality is what makes an old press
// stop counting.
bool InputManager::Down(KeyCode code) const {
    const auto it = downStamp_.find(code);
    return it != downStamp_.end() && it->second == Time::frameCount();
}

bool InputManager::GetKeyDown(KeyCode code) const { return !blocked_ && code != Keys::None && Down(code); }

bool InputManager::GetKeyUp(KeyCode code) const {
    const auto it = upStamp_.find(code);
    return !blocked_ && it != upStamp_.end() && it->second == Time::frameCount();
}

std::optional<KeyCode> InputManager::KeyDownThisFrame() const {
    if (blocked_) return std::nullopt;
    // The list is in order of arrival, so if two keys go down for the same frame the earlier one
    // is returned. Controller codes are left to ControllerButtonDownThisFrame.
    for (const auto& [code, stamp] : downOrder_) {
        if (stamp == Time::frameCount() && code < Keys::JoystickButton0) return code;
    }
    return std::nullopt;
}

// Slot 0 matches any controller. The direction pad counts as well, because HandleEvent stamps its
// presses on the left stick's axes.
bool InputManager::PadSteeredThisFrame() const {
    if (blocked_) return false;
    return AxisWentDown(0, SDL_CONTROLLER_AXIS_LEFTX) || AxisWentDown(0, SDL_CONTROLLER_AXIS_LEFTY);
}

std::optional<KeyCode> InputManager::ControllerButtonDownThisFrame() const {
    if (blocked_) return std::nullopt;
    for (const auto& [code, stamp] : downOrder_) {
        // Considers the range that starts at JoystickButton0 and is one controller long; codes
        // above it are passed over.
        if (stamp == Time::frameCount() && code >= Keys::JoystickButton0 &&
            code < Keys::JoystickButton0 + Keys::kButtonsPerController) {
            return code;
        }
    }
    return std::nullopt;
}

// The test is passed in as a member pointer, so held, down and up share these range checks. They
// are needed because a binding may carry numbers outside the named buttons and slots.
bool InputManager::ControllerButtonIn(const InputBinding& b, bool (InputManager::*keyTest)(KeyCode) const) const {
    const int button = static_cast<int>(b.controllerKey);
    if (button < 0 || button >= Keys::kButtonsPerController) return false;
    if (b.targetController < 0 || b.targetController > Keys::kMaxControllers) return false;
    return (this->*keyTest)(KeyCodes::ControllerButton(button, b.targetController));
}

// Decides whether one binding is active under the given test, which is GetKey, GetKeyDown or
// GetKeyUp. Mouse axes do not act as buttons.
bool InputManager::BindingButton(const InputBinding& b, bool (InputManager::*keyTest)(KeyCode) const) const {
    switch (b.type) {
        case InputType::KeyPress:
            // As a button, the negative keys count like the positive ones: with the defaults, both
            // a and d make Horizontal read as held.
            for (KeyCode k : {b.positivePrimary, b.positiveSecondary, b.negativePrimary, b.negativeSecondary}) {
                if (KeyTakenByText(k)) continue;
                if (k != Keys::None && (this->*keyTest)(k)) return true;
            }
            return false;
        case InputType::ControllerKey:
            return ControllerButtonIn(b, keyTest);
        case InputType::ControllerAxis: {
            // An axis reads as held past half way and as going down when it got there.
            if (keyTest == &InputManager::GetKey) return std::fabs(ControllerAxisValue(b)) >= kStickMenuThreshold;
            // No stamp is kept for an axis falling back, so an axis binding does not answer the up
            // test.
            if (keyTest != &InputManager::GetKeyDown) return false;
            // A binding maps to one SDL axis, or to two for the combined triggers; -1 marks an
            // unused place.
            int axes[2] = {-1, -1};
            switch (b.controllerAxis) {
                case ControllerAxis::LeftStickX: axes[0] = SDL_CONTROLLER_AXIS_LEFTX; break;
                case ControllerAxis::LeftStickY: axes[0] = SDL_CONTROLLER_AXIS_LEFTY; break;
                case ControllerAxis::RightStickX: axes[0] = SDL_CONTROLLER_AXIS_RIGHTX; break;
                case ControllerAxis::RightStickY: axes[0] = SDL_CONTROLLER_AXIS_RIGHTY; break;
                case ControllerAxis::LeftTrigger: axes[0] = SDL_CONTROLLER_AXIS_TRIGGERLEFT; break;
                case ControllerAxis::RightTrigger: axes[0] = SDL_CONTROLLER_AXIS_TRIGGERRIGHT; break;
                case ControllerAxis::Triggers:
                    axes[0] = SDL_CONTROLLER_AXIS_TRIGGERLEFT;
                    axes[1] = SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
                    break;
                default: break;
            }
            for (int axis : axes) {
                if (axis >= 0 && AxisWentDown(b.targetController, axis)) return true;
            }
            return false;
        }
        default:
            return false;
    }
}

// The stamps are keyed by slot and axis, and slot 0 asks for any controller, so a direct lookup
// would not do and the map is scanned.
bool InputManager::AxisWentDown(int slot, int sdlAxis) const {
    for (const auto& [key, stamp] : axisDownStamp_) {
        if (key.second == sdlAxis && (slot == 0 || key.first == slot) && stamp == Time::frameCount()) return true;
    }
    return false;
}

// Gives the pad's arrows as a full stick push with up and right positive, matching the stored
// stick values. Opposite arrows held together cancel to 0.
float InputManager::DpadValue(int slot, int sdlAxis) const {
    auto held = [&](int button) { return GetKey(KeyCodes::ControllerButton(button, slot)); };
    if (sdlAxis == SDL_CONTROLLER_AXIS_LEFTX) return (held(14) ? 1.0f : 0.0f) - (held(13) ? 1.0f : 0.0f);
    if (sdlAxis == SDL_CONTROLLER_AXIS_LEFTY) return (held(11) ? 1.0f : 0.0f) - (held(12) ? 1.0f : 0.0f);
    return 0.0f;
}

bool InputManager::GetButtonDown(const std::string& name) const {
    // The block is tested here as well because axis bindings read the axis stamps directly,
    // without passing through GetKeyDown.
    if (blocked_) return false;
    for (const InputBinding& b : bindings_) {
        if (b.name == name && BindingButton(b, &InputManager::GetKeyDown)) return true;
    }
    return false;
}

bool InputManager::GetButton(const std::string& name) const {
    if (blocked_) return false;
    for (const InputBinding& b : bindings_) {
        if (b.name == name && BindingButton(b, &InputManager::GetKey)) return true;
    }
    return false;
}

bool InputManager::GetButtonUp(const std::string& name) const {
    if (blocked_) return false;
    for (const InputBinding& b : bindings_) {
        if (b.name == name && BindingButton(b, &InputManager::GetKeyUp)) return true;
    }
    return false;
}

// Reads the axis in its stored direction; the binding's invert flag and sensitivity are left to
// the callers.
float InputManager::ControllerAxisValue(const InputBinding& b) const {
    auto read = [&](int slot, int axis) {
        if (slot != 0) {
            const auto it = axes_.find({slot, axis});
            return it == axes_.end() ? 0.0f : it->second;
        }
        float best = 0.0f;  // all controllers: the one pushed furthest
        for (const auto& [key, value] : axes_) {
            // Compares by size but keeps the sign: two controllers at 0.3 and -0.7 give -0.7.
            if (key.second == axis && std::fabs(value) > std::fabs(best)) best = value;
        }
        return best;
    };
    const int slot = b.targetController;
    switch (b.controllerAxis) {
        case ControllerAxis::LeftStickX: {
            const float v = StickValue(read(slot, SDL_CONTROLLER_AXIS_LEFTX));
            // The pad is asked only when the stick rests within its dead zone, so a pushed stick
            // wins over the arrows.
            return v != 0.0f ? v : DpadValue(slot, SDL_CONTROLLER_AXIS_LEFTX);
        }
        case ControllerAxis::LeftStickY: {
            const float v = StickValue(read(slot, SDL_CONTROLLER_AXIS_LEFTY));
            return v != 0.0f ? v : DpadValue(slot, SDL_CONTROLLER_AXIS_LEFTY);
        }
        case ControllerAxis::RightStickX: return StickValue(read(slot, SDL_CONTROLLER_AXIS_RIGHTX));
        case ControllerAxis::RightStickY: return StickValue(read(slot, SDL_CONTROLLER_AXIS_RIGHTY));
        case ControllerAxis::LeftTrigger: return StickValue(read(slot, SDL_CONTROLLER_AXIS_TRIGGERLEFT));
        case ControllerAxis::RightTrigger: return StickValue(read(slot, SDL_CONTROLLER_AXIS_TRIGGERRIGHT));
        case ControllerAxis::Triggers:
            // The dead zone applies to the difference: right 0.9 and left 0.2 give 0.7, while two
            // triggers pulled equally far give 0.
            return StickValue(read(slot, SDL_CONTROLLER_AXIS_TRIGGERRIGHT) - read(slot, SDL_CONTROLLER_AXIS_TRIGGERLEFT));
        default: return 0.0f;
    }
}

// Returns the strongest value among the bindings of that name, not their sum: d held (1) with the
// stick at -0.4 gives 1. On a tie the earlier binding wins. An unknown name gives 0.
float InputManager::GetAxisRaw(const std::string& name) const {
    if (blocked_) return 0.0f;
    float result = 0.0f;
    for (const InputBinding& b : bindings_) {
        if (b.name != name) continue;
        float v = 0.0f;
        switch (b.type) {
            case InputType::KeyPress: {
                auto held = [&](KeyCode k) { return !KeyTakenByText(k) && GetKey(k); };
                const bool pos = held(b.positivePrimary) || held(b.positiveSecondary);
                const bool neg = held(b.negativePrimary) || held(b.negativeSecondary);
                v = (pos ? 1.0f : 0.0f) - (neg ? 1.0f : 0.0f);
                break;
            }
            case InputType::MouseAxis: {
                const glm::vec2 d = mouseDelta();
                if (b.mouseAxis == MouseAxis::X) v = d.x;
                else if (b.mouseAxis == MouseAxis::Y) v = -d.y;  // up is positive
                else if (b.mouseAxis == MouseAxis::ScrollWheel) v = mouseScrollDelta().y;
                // The result is not limited to the range from -1 to 1; 30 pixels at a sensitivity
                // of 0.1 give 3 and outweigh a full stick push.
                v *= b.sensitivity;
                break;
            }
            case InputType::ControllerAxis:
                v = ControllerAxisValue(b) * b.sensitivity;
                break;
            case InputType::ControllerKey:
                v = ControllerButtonIn(b, &InputManager::GetKey) ? 1.0f : 0.0f;
                break;
        }
        if (b.invert) v = -v;
        if (std::fabs(v) > std::fabs(result)) result = v;
    }
    return result;
}

// Gives -1, 0 or 1 for the frame in which a direction was first pressed, which suits stepping
// through a menu. Unlike GetAxisRaw, it returns the first binding that is not 0 instead of the
// strongest.
float InputManager::GetAxisDown(const std::string& name) const {
    if (blocked_) return 0.0f;
    auto down = [&](KeyCode k) { return k != Keys::None && !KeyTakenByText(k) && GetKeyDown(k); };
    for (const InputBinding& b : bindings_) {
        if (b.name != name) continue;
        float v = 0.0f;
        switch (b.type) {
            case InputType::KeyPress:
                if (down(b.positivePrimary) || down(b.positiveSecondary)) v = 1.0f;
                else if (down(b.negativePrimary) || down(b.negativeSecondary)) v = -1.0f;
                break;
            case InputType::ControllerKey:
                v = ControllerButtonIn(b, &InputManager::GetKeyDown) ? 1.0f : 0.0f;
                break;
            case InputType::ControllerAxis: {
                const int slot = b.targetController;
                auto pad = [&](int button) { return GetKeyDown(KeyCodes::ControllerButton(button, slot)); };
                // Just the left stick's axes get a number here, so the right stick, the triggers
                // and the mouse leave v at 0.
                int sdlAxis = -1;
                if (b.controllerAxis == ControllerAxis::LeftStickX) {
                    sdlAxis = SDL_CONTROLLER_AXIS_LEFTX;
                    v = pad(14) ? 1.0f : pad(13) ? -1.0f : 0.0f;
                } else if (b.controllerAxis == ControllerAxis::LeftStickY) {
                    sdlAxis = SDL_CONTROLLER_AXIS_LEFTY;
                    v = pad(11) ? 1.0f : pad(12) ? -1.0f : 0.0f;
                }
                // A stick flicked past half way; its direction is read from where it is now.
                if (v == 0.0f && sdlAxis >= 0 && AxisWentDown(slot, sdlAxis)) {
                    // The stamp holds no direction, so the sign comes from the current value. A
                    // stick that is already back in its dead zone gives 0.
                    const float at = ControllerAxisValue(b);
                    v = at > 0.0f ? 1.0f : at < 0.0f ? -1.0f : 0.0f;
                }
                break;
            }
            default:
                break;
        }
        if (b.invert) v = -v;
        if (v != 0.0f) return v;
    }
    return 0.0f;
}

// The stored movement is not cleared at the end of a frame; a stamp from another frame makes it
// read as zero.
glm::vec2 InputManager::mouseDelta() const {
    return mouseDeltaStamp_ == Time::frameCount() ? mouseDelta_ : glm::vec2(0.0f);
}

glm::vec2 InputManager::mouseScrollDelta() const {
    return !blocked_ && scrollStamp_ == Time::frameCount() ? scrollDelta_ : glm::vec2(0.0f);
}

std::string InputManager::textInput() const {
    return !blocked_ && textStamp_ == Time::frameCount() ? text_ : std::string();
}

std::vector<Touch> InputManager::touches() const {
    std::vector<Touch> out;
    if (blocked_) return out;
    const std::uint64_t frame = Time::frameCount();
    for (const auto& [id, t] : touches_) {
        // HandleEvent removes ended touches when a later finger event arrives, which may take a
        // while, so they are filtered out here too.
        if (t.endedStamp != 0 && t.endedStamp < frame) continue;
        if (t.beganStamp > frame) continue;  // pumped for the next frame
        Touch touch = t.touch;
        // The order of the tests matters: a quick tap that began and ended for the same frame is
        // reported once, as Ended.
        if (t.endedStamp == frame) touch.phase = TouchPhase::Ended;
        else if (t.beganStamp == frame) touch.phase = TouchPhase::Began;
        else if (t.movedStamp == frame) touch.phase = TouchPhase::Moved;
        else touch.phase = TouchPhase::Stationary;
        // Clears movement left over from another frame, so a resting finger does not seem to keep
        // sliding.
        if (t.movedStamp != frame && t.endedStamp != frame) touch.deltaPosition = glm::vec2(0.0f);
        out.push_back(touch);
    }
    return out;
}

// ---------------------------------------------------------------------------------------------
// Bindings

const InputBinding* InputManager::FindConst(const std::string& uniqueName) const {
    for (const InputBinding& b : bindings_) {
        if (b.uniqueName == uniqueName) return &b;
    }
    return nullptr;
}

// Unlike FindConst, an unknown name throws, so the setters below fail before they change or save
// anything.
InputBinding& InputManager::Find(const std::string& uniqueName) {
    for (InputBinding& b : bindings_) {
        if (b.uniqueName == uniqueName) return b;
    }
    throw std::out_of_range("no binding named " + uniqueName);
}

// The reference points into bindings_. A reset or a reload replaces the contents of that list, so
// it should not be kept across either.
const InputBinding& InputManager::Binding(const std::string& uniqueName) const {
    if (const InputBinding* b = FindConst(uniqueName)) return *b;
    throw std::out_of_range("no binding named " + uniqueName);
}

bool InputManager::GetInvert(const std::string& uniqueName) const { return Binding(uniqueName).invert; }

void InputManager::SetInvert(const std::string& uniqueName, bool invert) {
    Find(uniqueName).invert = invert;
    Save();
}

void InputManager::ResetToDefaults() {
    bindings_ = DefaultKeyBindings();
    Save();
}

void InputManager::SetKey(const std::string& uniqueName, KeyCode code, KeyTarget target) {
    Find(uniqueName).SetKey(target, code);
    Save();
}

void InputManager::SetControllerButton(const std::string& uniqueName, int button) {
    if (button < 0 || button >= Keys::kButtonsPerController) {
        throw std::out_of_range("controller button " + std::to_string(button) + " does not exist");
    }
    InputBinding& b = Find(uniqueName);
    b.controllerKey = static_cast<ControllerKey>(button);
    // A rebound button answers to every controller, even if the binding was tied to one slot
    // before.
    b.targetController = 0;
    Save();
}

KeyCode InputManager::GetKeyCode(const std::string& uniqueName, KeyTarget target) const {
    return Binding(uniqueName).Key(target);
}

ControllerKey InputManager::GetControllerKey(const std::string& uniqueName) const {
    return Binding(uniqueName).controllerKey;
}

std::filesystem::path InputManager::BindingsFilePath() { return AppServices::PersistentDataPath() / "KeyBindings.xml"; }

// The suffix is appended without a separator, giving KeyBindings.xmlBackup beside the original.
std::filesystem::path InputManager::BackupFilePath() {
    std::filesystem::path p = BindingsFilePath();
    p += "Backup";
    return p;
}

// A failed write is logged and not passed on. The edit stays in force in memory, so listeners are
// told in either case.
void InputManager::Save() {
    try {
        WriteFileAtomically(BindingsFilePath(), KeyBindingsFile::Write(bindings_));
    } catch (const std::exception& e) {
        Log::Error(std::string("Could not save the key bindings: ") + e.what());
    }
    onBindingsChanged.Raise();
}

void InputManager::LoadPersonalBindings() {
    const std::filesystem::path path = BindingsFilePath();
    // Noted before the file is looked at, so Connect does not read the same folder again when the
    // file is absent or unreadable.
    loadedFrom_ = path;
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        Log::Warning("No Saved Bindings Found");
        bindings_ = DefaultKeyBindings();
        onBindingsChanged.Raise();
        return;
    }
    try {
        // Read has to return before bindings_ is assigned. If it or ReadFile throws, the defaults
        // take over and the file is handed to MoveAsideAndLog with the reason.
        bindings_ = KeyBindingsFile::Read(ReadFile(path), DefaultKeyBindings());
    } catch (const std::exception& e) {
        Log::Warning("Bindings Error");
        bindings_ = DefaultKeyBindings();
        MoveAsideAndLog(path, e.what());
    }
    onBindingsChanged.Raise();
}

// Copies the file as it stands on disk, without parsing it. A failure is logged and does not reach
// the caller.
void InputManager::CreateBackup() {
    const std::filesystem::path file = BindingsFilePath();
    const std::filesystem::path backup = BackupFilePath();
    std::error_code ec;
    try {
        if (std::filesystem::exists(file, ec)) {
            WriteFileAtomically(backup, ReadFile(file));
        } else {
            std::filesystem::remove(backup, ec);  // no file yet: restoring means the defaults
        }
    } catch (const std::exception& e) {
        Log::Error(std::string("Could not back up the key bindings: ") + e.what());
    }
}

// Expects an earlier CreateBackup, since a missing backup is taken to mean that no bindings file
// existed. The rename uses the backup up, so a second restore needs a new one.
void InputManager::RestoreBackup() {
    const std::filesystem::path file = BindingsFilePath();
    const std::filesystem::path backup = BackupFilePath();
    std::error_code ec;
    if (std::filesystem::exists(backup, ec)) {
        std::filesystem::rename(backup, file, ec);  // replaces the file in one step
        if (ec) Log::Error("Could not restore the key bindings backup: " + ec.message());
    } else {
        // There was no bindings file when the backup was made: back to the defaults.
        std::filesystem::remove(file, ec);
    }
    // Runs after a failed rename too, so the bindings in memory follow whatever file is now on
    // disk.
    LoadPersonalBindings();
}

void InputManager::DeleteBackup() {
    std::error_code ec;
    // A backup that does not exist is no error, and other failures are ignored through ec.
    std::filesystem::remove(BackupFilePath(), ec);
}

std::string InputManager::LayoutKeyName(KeyCode code) {
    if (code > Keys::None && code < Keys::Mouse0) {
        const SDL_Keycode sdl = KeyCodes::ToSdl(code);
        // SDL's key names follow the user's keyboard layout. Without the video subsystem, or when
        // SDL has no name for the key, KeyCodes::Translate supplies one, as it does for None and
        // for codes from Mouse0 up.
        if (sdl != SDLK_UNKNOWN && SDL_WasInit(SDL_INIT_VIDEO)) {
            const char* name = SDL_GetKeyName(sdl);
            if (name && *name) return name;
        }
    }
    return KeyCodes::Translate(code);
}

}  // namespace Engine
