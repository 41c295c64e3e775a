/*
 * Plays the game through input: it turns requests such as "activate this widget" or "type this
 * text" into SDL events or the state of a virtual controller. Activate and TypeInto are called
 * again and again until they stop returning Working; each call makes at most one gesture and waits
 * while Busy. The first half of a press goes out at once, the second is queued by Later and sent
 * by Update in a later frame. Both requests share the target and the gesture counters, which
 * SameRequest and ForgetRequest reset. Steering keeps its own record of what is held down.
 */
#include "games/common/BotInput.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "engine/app/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/InputManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"

namespace Spatium {
namespace {

// A request that needs more gestures than this has lost its way.
constexpr int kMaxGestures = 60;
// Gestures in a row that left the selection where it was.
constexpr int kMaxStuckGestures = 8;
// A stick or key is held for steering beyond this share of full deflection.
constexpr float kSteerThreshold = 0.3f;

// One handle for the whole process, created on first use. Start fills it, and both Start and Get
// look through it, so no raw pointer to the component is kept here.
Engine::Handle<BotInput>& Instance() {
    static Engine::Handle<BotInput> instance;
    return instance;
}

// Goes into each window event built below. 0 is what SDL itself uses for "no window".
Uint32 WindowId() {
    Engine::App* app = Engine::App::Current();
    return app && app->window() ? SDL_GetWindowID(app->window()) : 0;
}

Engine::Selectable* SelectableOf(Engine::GameObject* object) {
    return object ? object->GetComponent<Engine::Selectable>() : nullptr;
}

// Climbs from the object through its parents, so a hit on a button's label counts as a hit on the
// button. A null object gives false.
bool IsOrIsInside(Engine::GameObject* object, Engine::GameObject* widget) {
    for (Engine::Transform* t = object ? object->transform() : nullptr; t; t = t->parent()) {
        if (t->gameObject() == widget) return true;
    }
    return false;
}

SDL_Keycode KeyOf(BotDirection direction) {
    switch (direction) {
        case BotDirection::Up: return SDLK_UP;
        case BotDirection::Down: return SDLK_DOWN;
        case BotDirection::Left: return SDLK_LEFT;
        case BotDirection::Right: return SDLK_RIGHT;
    }
    return SDLK_UNKNOWN;
}

// Sliders and scroll bars take the arrows along their axis as a change of value.
bool ChangesValueOn(const Engine::Selectable* widget, BotDirection direction) {
    const bool vertical = direction == BotDirection::Up || direction == BotDirection::Down;
    if (const auto* slider = dynamic_cast<const Engine::Slider*>(widget)) {
        // True when the arrow runs along the widget's axis: on a left-to-right slider upright is
        // false, and so is vertical for Left, so Left changes the value while Up moves on. A null
        // widget fails both casts and gives false, which NextStep relies on.
        const bool upright = slider->direction == Engine::SliderDirection::BottomToTop ||
                             slider->direction == Engine::SliderDirection::TopToBottom;
        return upright == vertical;
    }
    if (const auto* bar = dynamic_cast<const Engine::Scrollbar*>(widget)) {
        return (bar->direction == Engine::ScrollbarDirection::BottomToTop) == vertical;
    }
    return false;
}

SDL_GameControllerButton PadArrowOf(BotDirection direction) {
    switch (direction) {
        case BotDirection::Up: return SDL_CONTROLLER_BUTTON_DPAD_UP;
        case BotDirection::Down: return SDL_CONTROLLER_BUTTON_DPAD_DOWN;
        case BotDirection::Left: return SDL_CONTROLLER_BUTTON_DPAD_LEFT;
        case BotDirection::Right: return SDL_CONTROLLER_BUTTON_DPAD_RIGHT;
    }
    return SDL_CONTROLLER_BUTTON_INVALID;
}

}  // namespace

// Compares with the names of BotInputKindName, exactly and with case. A new kind has to be added
// to this list as well as to the switch there.
std::optional<BotInputKind> BotInputKindFromName(std::string_view name) {
    for (BotInputKind kind : {BotInputKind::Keyboard, BotInputKind::Mouse, BotInputKind::Gamepad, BotInputKind::Touch}) {
        if (name == BotInputKindName(kind)) return kind;
    }
    return std::nullopt;
}

const char* BotInputKindName(BotInputKind kind) {
    switch (kind) {
        case BotInputKind::Keyboard: return "keyboard";
        case BotInputKind::Mouse: return "mouse";
        case BotInputKind::Gamepad: return "gamepad";
        case BotInputKind::Touch: return "touch";
    }
    return "";
}

BotInput* BotInput::Get() { return Instance().Get(); }

// While a bot exists, a second call returns it and ignores the kind asked for.
BotInput* BotInput::Start(BotInputKind kind) {
    if (Instance()) return Instance().Get();
    Engine::GameObject* object = Engine::GameObject::Create("BotInput");
    // The bot has to outlive scene changes, which its own clicks may cause.
    Engine::World::Current()->DontDestroyOnLoad(object);
    BotInput* input = object->AddComponent<BotInput>(kind);
    Instance() = input;
    return input;
}

// The controller is closed before its virtual device is detached. If SDL's controller subsystem
// has already shut down, neither call is made and only the members are cleared.
void BotInput::OnDestroy() {
    if (controller_ && SDL_WasInit(SDL_INIT_GAMECONTROLLER)) {
        SDL_GameControllerClose(controller_);
        if (virtualIndex_ >= 0) SDL_JoystickDetachVirtual(virtualIndex_);
    }
    controller_ = nullptr;
    virtualIndex_ = -1;
}

// Checking the front is enough: Later appends with the current frame plus one, so the queue stays
// sorted by notBefore. A padButton of 0 or more marks a controller release, whose event is blank
// and must not be pushed.
void BotInput::Update() {
    // The second half of a gesture goes out a frame after its first, so both count.
    while (!queue_.empty() && queue_.front().notBefore <= Engine::Time::frameCount()) {
        const Queued next = queue_.front();
        queue_.pop_front();
        if (next.padButton >= 0) {
            if (controller_) {
                SDL_JoystickSetVirtualButton(SDL_GameControllerGetJoystick(controller_), next.padButton, 0);
            }
            MarkSent();
        } else {
            PushNow(next.event);
        }
    }
}

// A key pressed in frame 10 is released in 11, so the bot stays busy through 12 and may act in 13.
// sentAny_ keeps the initial lastSentFrame_ from counting as something sent.
bool BotInput::Busy() const {
    // What went out in frame N is pumped before N + 1 and handled during it, maybe after the bot
    // looked: the screen shows the outcome for sure only in N + 2.
    return !queue_.empty() || (sentAny_ && Engine::Time::frameCount() <= lastSentFrame_ + 1);
}

void BotInput::MarkSent() {
    sentAny_ = true;
    lastSentFrame_ = Engine::Time::frameCount();
}

// SDL copies the event into its queue, so pushing the address of the parameter is enough.
void BotInput::PushNow(SDL_Event event) {
    SDL_PushEvent(&event);
    MarkSent();
}

// Waiting a frame lets the game see the press and the release in different frames. Update decides
// by padButton whether the event or a button release goes out.
void BotInput::Later(SDL_Event event, int padButton) {
    queue_.push_back({event, padButton, Engine::Time::frameCount() + 1});
}

// An app 2560 pixels wide in a window of 1280 points halves x, turning 800 into 400. Without a
// window or with an empty size the point is returned unchanged, which also avoids dividing by 0.
glm::vec2 BotInput::WindowPoint(glm::vec2 point) const {
    // Events carry window points; on high-density displays they are fewer than the pixels.
    Engine::App* app = Engine::App::Current();
    if (!app || !app->window() || app->width() <= 0 || app->height() <= 0) return point;
    int w = 0, h = 0;
    SDL_GetWindowSize(app->window(), &w, &h);
    if (w <= 0 || h <= 0) return point;
    return point * glm::vec2(static_cast<float>(w) / static_cast<float>(app->width()),
                             static_cast<float>(h) / static_cast<float>(app->height()));
}

SDL_Event BotInput::KeyEvent(SDL_Keycode key, bool down) const {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = WindowId();
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = key;
    // Derived from the key, so code reading scancodes and code reading key symbols see the same
    // key.
    e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    return e;
}

void BotInput::PressKey(SDL_Keycode key) {
    PushNow(KeyEvent(key, true));
    Later(KeyEvent(key, false));
}

// Sends one half only: the caller has to send the release itself, as Steer does with the help of
// held_.
void BotInput::HoldKey(SDL_Keycode key, bool down) { PushNow(KeyEvent(key, down)); }

void BotInput::TypeText(const std::string& utf8) {
    // One event holds fewer than 32 bytes; split on character boundaries.
    std::size_t at = 0;
    while (at < utf8.size()) {
        // At most 31 bytes, so the zeroed event keeps a terminator. The end then moves back while
        // it stands on a continuation byte: if a two-byte character fills bytes 30 and 31, the
        // first cut at 31 retreats to 30 and the character goes whole into the next event.
        std::size_t end = std::min(utf8.size(), at + sizeof(SDL_TextInputEvent::text) - 1);
        while (end > at && end < utf8.size() && (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80) --end;
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        e.text.windowID = WindowId();
        std::copy(utf8.begin() + static_cast<std::ptrdiff_t>(at), utf8.begin() + static_cast<std::ptrdiff_t>(end),
                  e.text.text);
        PushNow(e);
        at = end;
    }
}

void BotInput::MoveMouse(glm::vec2 point) {
    const glm::vec2 p = WindowPoint(point);
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = WindowId();
    e.motion.x = static_cast<Sint32>(std::lround(p.x));
    e.motion.y = static_cast<Sint32>(std::lround(p.y));
    // Taken between rounded positions, so the relative steps add up to the absolute position
    // without drifting.
    e.motion.xrel = e.motion.x - static_cast<Sint32>(std::lround(mouseAt_.x));
    e.motion.yrel = e.motion.y - static_cast<Sint32>(std::lround(mouseAt_.y));
    mouseAt_ = p;
    PushNow(e);
}

// Moves first, so the pointer is already over the widget when the button goes down. The release
// reuses the event at the same point and follows a frame later.
void BotInput::Click(glm::vec2 point) {
    MoveMouse(point);
    const glm::vec2 p = WindowPoint(point);
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.windowID = WindowId();
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = SDL_PRESSED;
    e.button.clicks = 1;
    e.button.x = static_cast<Sint32>(std::lround(p.x));
    e.button.y = static_cast<Sint32>(std::lround(p.y));
    PushNow(e);
    e.type = SDL_MOUSEBUTTONUP;
    e.button.state = SDL_RELEASED;
    Later(e);
}

// Touch events carry shares of the screen instead of window points, so WindowPoint is not used: x
// = 480 on a screen 1920 wide becomes 0.25. Points outside are clamped to the edge.
SDL_Event BotInput::FingerEvent(Uint32 type, std::int64_t finger, glm::vec2 point) {
    const glm::vec2 size = Engine::InputManager::Instance().screenSize();
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = finger;
    e.tfinger.x = std::clamp(point.x / size.x, 0.0f, 1.0f);
    e.tfinger.y = std::clamp(point.y / size.y, 0.0f, 1.0f);
    e.tfinger.pressure = type == SDL_FINGERUP ? 0.0f : 1.0f;
    e.tfinger.windowID = WindowId();
    return e;
}

void BotInput::Tap(glm::vec2 point) {
    // Down and up carry the same id so that they pair up. Drawing on the same counter as HoldStick
    // keeps a tap apart from fingers resting on sticks.
    const std::int64_t finger = nextFinger_++;
    PushNow(FingerEvent(SDL_FINGERDOWN, finger, point));
    Later(FingerEvent(SDL_FINGERUP, finger, point));
}

// Keeps one finger down per stick over many calls: the first deflection puts it down, later ones
// drag it, and a deflection of exactly 0 lifts it. A hidden stick also lifts it, at the point last
// sent.
void BotInput::HoldStick(Engine::GameObject* stick, glm::vec2 deflection) {
    // With a null stick this finds a finger whose stick no longer exists, so that one can be
    // lifted too.
    auto held = std::find_if(fingers_.begin(), fingers_.end(), [&](const HeldFinger& f) { return f.stick.Get() == stick; });
    if (deflection == glm::vec2(0.0f) || !stick || !stick->activeInHierarchy()) {
        if (held != fingers_.end()) {
            PushNow(FingerEvent(SDL_FINGERUP, held->id, held->at));
            fingers_.erase(held);
        }
        return;
    }
    // As far from the middle as the deflection asks, within the round stick's reach.
    const Engine::Rect rect = Engine::RectOf(stick)->ScreenRect();
    // Half the shorter side, so a wide rectangle does not push the finger off the round stick. A
    // stick 500 by 180 gives 90, and full right lands 85.5 from the middle.
    const float reach = std::min(rect.width, rect.height) * 0.5f;
    const glm::vec2 d = glm::clamp(deflection, glm::vec2(-1.0f), glm::vec2(1.0f));
    // y is negated because screen points grow downwards while the deflection counts upwards.
    const glm::vec2 point = rect.center() + glm::vec2(d.x, -d.y) * reach * 0.95f;
    if (held == fingers_.end()) {
        fingers_.push_back({stick, nextFinger_++, point});
        PushNow(FingerEvent(SDL_FINGERDOWN, fingers_.back().id, point));
    } else if (glm::length(point - held->at) >= 1.0f) {
        // Moves under one pixel are not sent. Since at keeps the last point sent, slow changes add
        // up until they are large enough.
        held->at = point;
        PushNow(FingerEvent(SDL_FINGERMOTION, held->id, point));
    }
}

// Creates the controller on first use, so players of the other kinds never attach one. After a
// failure controller_ stays null and the next call tries again.
bool BotInput::EnsureController() {
    if (controller_) return true;
    // The bot's controller counts even when the window has no focus (offscreen windows have none).
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER) && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Engine::Log::Error(std::string("bot: no game controllers: ") + SDL_GetError());
        return false;
    }
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    // One bit for each axis: 6 axes give 63. The button mask is built the same way.
    desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1u;
    desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1u;
    desc.name = "Spatium bot controller";
    virtualIndex_ = SDL_JoystickAttachVirtualEx(&desc);
    if (virtualIndex_ < 0) {
        Engine::Log::Error(std::string("bot: cannot attach a virtual controller: ") + SDL_GetError());
        return false;
    }
    controller_ = SDL_GameControllerOpen(virtualIndex_);
    if (!controller_) {
        Engine::Log::Error(std::string("bot: cannot open the virtual controller: ") + SDL_GetError());
        // Undoes the attachment, so a later attempt does not leave a second device behind.
        SDL_JoystickDetachVirtual(virtualIndex_);
        virtualIndex_ = -1;
        return false;
    }
    return true;
}

// Changes the device's state instead of pushing an event, so MarkSent has to be called here for
// Busy to notice. The queued release carries the button number and a blank event.
void BotInput::PressPadButton(SDL_GameControllerButton button) {
    if (!EnsureController()) return;
    SDL_JoystickSetVirtualButton(SDL_GameControllerGetJoystick(controller_), button, 1);
    MarkSent();
    Later(SDL_Event{}, button);
}

// Does not call MarkSent: moving the stick leaves Busy unchanged, while steering by keys makes it
// wait. Half deflection gives 16384.
void BotInput::SetPadAxis(SDL_GameControllerAxis axis, float value) {
    if (!EnsureController()) return;
    const auto raw = static_cast<Sint16>(std::lround(std::clamp(value, -1.0f, 1.0f) * 32767.0f));
    SDL_JoystickSetVirtualAxis(SDL_GameControllerGetJoystick(controller_), axis, raw);
}

// Does nothing for mouse and touch, which Activate serves with a click or tap on the widget
// itself.
void BotInput::Submit() {
    if (kind_ == BotInputKind::Gamepad) {
        PressPadButton(SDL_CONTROLLER_BUTTON_A);
    } else if (kind_ == BotInputKind::Keyboard) {
        PressKey(SDLK_RETURN);
    }
}

void BotInput::Cancel() {
    if (kind_ == BotInputKind::Gamepad) {
        PressPadButton(SDL_CONTROLLER_BUTTON_B);
    } else if (kind_ == BotInputKind::Keyboard) {
        PressKey(SDLK_ESCAPE);
    }
}

void BotInput::Navigate(BotDirection direction) {
    if (kind_ == BotInputKind::Gamepad) {
        PressPadButton(PadArrowOf(direction));
    } else if (kind_ == BotInputKind::Keyboard) {
        PressKey(KeyOf(direction));
    }
}

// held_ remembers what was last sent, so repeating the same axes sends nothing. For the gamepad it
// holds the clamped values, for keys only -1, 0 or 1. Touch is not handled here; its sticks are
// moved through HoldStick.
void BotInput::Steer(glm::vec3 axes) {
    const glm::vec3 wanted = glm::clamp(axes, glm::vec3(-1.0f), glm::vec3(1.0f));
    if (kind_ == BotInputKind::Gamepad) {
        if (wanted == held_) return;
        SetPadAxis(SDL_CONTROLLER_AXIS_LEFTX, wanted.x);
        SetPadAxis(SDL_CONTROLLER_AXIS_LEFTY, -wanted.z);  // SDL counts the stick's y downwards
        // The signed y axis is split over two triggers, so at most one of them is pressed.
        SetPadAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, std::max(wanted.y, 0.0f));
        SetPadAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, std::max(-wanted.y, 0.0f));
        held_ = wanted;
    } else if (kind_ == BotInputKind::Keyboard || kind_ == BotInputKind::Mouse) {
        auto sign = [](float v) { return v > kSteerThreshold ? 1.0f : (v < -kSteerThreshold ? -1.0f : 0.0f); };
        const glm::vec3 keys(sign(wanted.x), sign(wanted.y), sign(wanted.z));
        // Releases the old key before pressing the new one: going from -1 to 1 on x lifts Left,
        // then presses Right. An axis at 0.5 counts as 1 and at 0.2 as 0, so changes within one
        // zone cause no events.
        auto change = [&](float before, float after, SDL_Keycode positive, SDL_Keycode negative) {
            if (before == after) return;
            if (before > 0.0f) HoldKey(positive, false);
            if (before < 0.0f) HoldKey(negative, false);
            if (after > 0.0f) HoldKey(positive, true);
            if (after < 0.0f) HoldKey(negative, true);
        };
        change(held_.x, keys.x, SDLK_RIGHT, SDLK_LEFT);
        change(held_.y, keys.y, SDLK_PAGEUP, SDLK_PAGEDOWN);
        change(held_.z, keys.z, SDLK_UP, SDLK_DOWN);
        held_ = keys;
    }
}

// Finds a point where the widget, or something inside it, is the front object under the pointer.
// Hidden or empty widgets have none, and neither has one covered at all nine points tried.
std::optional<glm::vec2> BotInput::PointOn(Engine::GameObject* widget) {
    if (!widget || !widget->activeInHierarchy()) return std::nullopt;
    const Engine::Rect rect = Engine::RectOf(widget)->ScreenRect();
    if (rect.width <= 0.0f || rect.height <= 0.0f) return std::nullopt;
    // The middle first; then other points, for a widget partly covered or clipped.
    static constexpr float kAt[] = {0.5f, 0.25f, 0.75f};
    // For a widget 200 wide at x = 100, each row tries 200, 150 and 250; the middle row comes
    // first, then the upper and lower quarter.
    for (float fy : kAt) {
        for (float fx : kAt) {
            const glm::vec2 p(rect.x + rect.width * fx, rect.y + rect.height * fy);
            const auto under = Engine::EventSystem::ObjectsUnder(p);
            if (!under.empty() && IsOrIsInside(under.front(), widget)) return p;
        }
    }
    return std::nullopt;
}

// The counters belong to one widget, so asking for another starts them afresh. Repeated calls for
// the same widget keep them, which is how the limits add up over frames.
void BotInput::SameRequest(Engine::GameObject* widget) {
    if (target_.Get() == widget) return;
    target_ = widget;
    gestures_ = 0;
    stuckGestures_ = 0;
    lastSelected_.Reset();
}

// Called on each way out of a request, so that asking for the same widget again begins with full
// limits.
void BotInput::ForgetRequest() {
    target_.Reset();
    gestures_ = 0;
    stuckGestures_ = 0;
    lastSelected_.Reset();
}

std::optional<BotDirection> BotInput::NextStep(Engine::GameObject* from, Engine::GameObject* to) const {
    // The shortest way through the widgets' own neighbours, as the arrows will take it.
    Engine::Selectable* start = SelectableOf(from);
    Engine::Selectable* goal = SelectableOf(to);
    if (start && goal) {
        constexpr BotDirection kDirections[] = {BotDirection::Up, BotDirection::Down, BotDirection::Left,
                                                BotDirection::Right};
        // A breadth-first search in which the map both marks visited widgets and stores the first
        // arrow on the way to them. If Right leads to B and Down from there to C, then C is stored
        // with Right, and that is returned.
        std::map<Engine::Selectable*, BotDirection> firstStep;
        std::vector<Engine::Selectable*> frontier{start};
        // Only marks the start as visited; its neighbours take their own direction, so this value
        // is not read.
        firstStep[start] = BotDirection::Down;
        // Goes by index because the vector grows during the loop. The limit of 400 bounds the
        // search on crowded screens.
        for (std::size_t i = 0; i < frontier.size() && frontier.size() < 400; ++i) {
            Engine::Selectable* at = frontier[i];
            for (BotDirection d : kDirections) {
                Engine::Selectable* next = nullptr;
                switch (d) {
                    case BotDirection::Up: next = at->FindSelectableOnUp(); break;
                    case BotDirection::Down: next = at->FindSelectableOnDown(); break;
                    case BotDirection::Left: next = at->FindSelectableOnLeft(); break;
                    case BotDirection::Right: next = at->FindSelectableOnRight(); break;
                }
                // An arrow that would change a slider's value does not move the selection, so it
                // is no way onwards.
                if (!next || firstStep.count(next) || ChangesValueOn(at, d)) continue;
                firstStep[next] = at == start ? d : firstStep[at];
                if (next == goal) return firstStep[next];
                frontier.push_back(next);
            }
        }
    }
    // No way found: head for it on the screen, across a slider's axis if the way allows.
    if (!from || !to) return std::nullopt;
    // Screen points grow downwards, so a positive y difference means Down.
    const glm::vec2 delta = Engine::RectOf(to)->ScreenRect().center() - Engine::RectOf(from)->ScreenRect().center();
    const BotDirection across = delta.x > 0.0f ? BotDirection::Right : BotDirection::Left;
    const BotDirection along = delta.y > 0.0f ? BotDirection::Down : BotDirection::Up;
    const bool wide = std::fabs(delta.x) > std::fabs(delta.y);
    const BotDirection first = wide ? across : along;
    const BotDirection second = wide ? along : across;
    // The longer distance decides: (300, -40) picks Right with Up as second choice. From a
    // horizontal slider Right would only change its value, so Up is taken.
    return ChangesValueOn(start, first) && !ChangesValueOn(start, second) ? second : first;
}

// Done means that the click or key has been sent, not that its effect shows; Busy holds back the
// next request until then. A null or hidden widget fails at once.
BotInput::Progress BotInput::Activate(Engine::GameObject* widget) {
    if (!widget || !widget->activeInHierarchy()) {
        ForgetRequest();
        return Progress::Failed;
    }
    SameRequest(widget);
    // Stands before the counter, so that waiting frames do not use up the gesture limit.
    if (Busy()) return Progress::Working;
    if (++gestures_ > kMaxGestures) {
        Engine::Log::Warning("bot: gave up reaching " + widget->name());
        ForgetRequest();
        return Progress::Failed;
    }

    if (pointerKind()) {
        // Nothing is sent while no point is free, so Busy does not slow this down: each call
        // counts, and the ninth without a point fails.
        const auto point = PointOn(widget);
        if (!point) {
            // It may still be sliding in; give up only when it stays covered.
            if (++stuckGestures_ > kMaxStuckGestures) {
                Engine::Log::Warning("bot: nothing of " + widget->name() + " shows on top to click");
                ForgetRequest();
                return Progress::Failed;
            }
            return Progress::Working;
        }
        if (kind_ == BotInputKind::Mouse) {
            Click(*point);
        } else {
            Tap(*point);
        }
        ForgetRequest();
        return Progress::Done;
    }

    Engine::EventSystem* events = Engine::EventSystem::current();
    Engine::GameObject* selected = events ? events->currentSelectedGameObject() : nullptr;
    if (selected && (selected == widget || SelectableOf(selected) == SelectableOf(widget))) {
        Submit();
        ForgetRequest();
        return Progress::Done;
    }
    // Counts gestures that left the selection in place and starts again at 0 once it moves; the
    // ninth in a row fails. Only one arrow goes out per call, and the route is searched anew each
    // time, so it follows a screen that changes on the way.
    stuckGestures_ = selected == lastSelected_.Get() ? stuckGestures_ + 1 : 0;
    lastSelected_ = selected;
    if (stuckGestures_ > kMaxStuckGestures) {
        Engine::Log::Warning("bot: the selection stays on " + (selected ? selected->name() : std::string("nothing")) +
                             " on the way to " + widget->name());
        ForgetRequest();
        return Progress::Failed;
    }
    // Nothing selected: the first arrow shows the selection.
    Navigate(NextStep(selected, widget).value_or(BotDirection::Down));
    return Progress::Working;
}

// Goes through stages over several calls: bring the field into focus, correct or complete its
// text, then close it with Return when playing by keys or controller. The stage is read from the
// field each time and not stored, so a lost focus is simply regained.
BotInput::Progress BotInput::TypeInto(Engine::InputField* field, const std::string& text) {
    if (!field || !field->gameObject()->activeInHierarchy()) {
        ForgetRequest();
        return Progress::Failed;
    }
    Engine::GameObject* widget = field->gameObject();
    SameRequest(widget);
    if (Busy()) return Progress::Working;
    const bool typed = field->text() == text;
    // A pointer player's next click elsewhere ends the edit; keys end it with Return.
    if (typed && (!field->isFocused() || pointerKind())) {
        ForgetRequest();
        return Progress::Done;
    }
    if (++gestures_ > kMaxGestures) {
        Engine::Log::Warning("bot: gave up typing into " + widget->name());
        ForgetRequest();
        return Progress::Failed;
    }
    if (field->isFocused()) {
        if (typed) {
            // Keyboard, or the on-screen keyboard's Return for a controller player.
            PressKey(SDLK_RETURN);
        } else {
            const std::string& now = field->text();
            // Tests whether the field holds the beginning of the text; an empty field does. With
            // "Jür" of "Jürgen" only "gen" is sent. "Jan" is deleted back to "J" first, one
            // backspace per gesture, and then gets "ürgen". The gesture limit thus also bounds how
            // much can be deleted.
            if (text.rfind(now, 0) == 0) {
                TypeText(text.substr(now.size()));
            } else {
                PressKey(SDLK_BACKSPACE);  // something else is in the field
            }
        }
        return Progress::Working;
    }
    if (pointerKind()) {
        const auto point = PointOn(widget);
        // The comma expression clears the request before returning Failed; the first eight misses
        // return Working.
        if (!point) return ++stuckGestures_ > kMaxStuckGestures ? (ForgetRequest(), Progress::Failed) : Progress::Working;
        if (kind_ == BotInputKind::Mouse) {
            Click(*point);
        } else {
            Tap(*point);
        }
        return Progress::Working;
    }
    Engine::EventSystem* events = Engine::EventSystem::current();
    Engine::GameObject* selected = events ? events->currentSelectedGameObject() : nullptr;
    if (selected == widget) {
        Submit();  // opens the field for typing
        return Progress::Working;
    }
    // Stuck selections are not counted here, so a selection that never moves ends at the gesture
    // limit.
    Navigate(NextStep(selected, widget).value_or(BotDirection::Down));
    return Progress::Working;
}

}  // namespace Spatium
