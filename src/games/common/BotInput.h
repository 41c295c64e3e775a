#pragma once
// The bots' hands: every bot (the menu walk and each game's player) acts only through this
// driver, which pushes SDL events into the same queue a person's keyboard, mouse, finger or game
// controller fills. It reads only what the screen shows: where widgets are, which one is
// selected, whether a text field shows its caret. One driver lives across scenes; its input kind
// is the player's: a keyboard player never clicks, a mouse player never presses arrows.
//
// Gestures that take more than one frame (a key goes down, and up a frame later) are queued; the
// driver is busy until the last event of a gesture was pushed, and a new gesture waits for that.
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <SDL.h>
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace Engine {
class GameObject;
class InputField;
}  // namespace Engine

namespace Spatium {

enum class BotInputKind { Keyboard, Mouse, Gamepad, Touch };

// "keyboard", "mouse", "gamepad", "touch"; none for anything else.
std::optional<BotInputKind> BotInputKindFromName(std::string_view name);
const char* BotInputKindName(BotInputKind kind);

enum class BotDirection { Up, Down, Left, Right };

class BotInput : public Engine::Component {
public:
    // How a widget-level request stands after a call.
    enum class Progress { Working, Done, Failed };

    explicit BotInput(BotInputKind kind) : kind_(kind) {}

    // The driver kept across scenes, or nullptr before Start().
    static BotInput* Get();
    // Creates the driver (on an object kept across scenes); a second call returns the first one,
    // whatever kind it asks for.
    static BotInput* Start(BotInputKind kind);

    BotInputKind kind() const { return kind_; }
    bool pointerKind() const { return kind_ == BotInputKind::Mouse || kind_ == BotInputKind::Touch; }
    // A gesture is still being sent, or the screen may not show its outcome yet (and a controller
    // button released and pressed again in one frame would not be seen); widget-level requests
    // answer Working meanwhile.
    bool Busy() const;

    // --- Gestures (in screen pixels of the canvas, y down) -----------------------------------
    // A key: down now, up one frame later.
    void PressKey(SDL_Keycode key);
    // A key held down until released with false (repeats are not sent).
    void HoldKey(SDL_Keycode key, bool down);
    // Text as a keyboard or the system's on-screen keyboard types it.
    void TypeText(const std::string& utf8);
    void MoveMouse(glm::vec2 point);
    // Moves there, presses the left button, releases it a frame later.
    void Click(glm::vec2 point);
    // A finger down at the point and lifted a frame later.
    void Tap(glm::vec2 point);
    // Holds a finger on an on-screen stick, deflected by (x right, y up), each -1..1, from its
    // middle; zero lifts the finger. Fingers on different sticks are held at the same time.
    void HoldStick(Engine::GameObject* stick, glm::vec2 deflection);
    // A button of the virtual game controller: down now, up one frame later.
    void PressPadButton(SDL_GameControllerButton button);
    // A stick or trigger of the virtual controller, -1..1 (sticks: +y is down, as SDL counts).
    void SetPadAxis(SDL_GameControllerAxis axis, float value);

    // --- In the bot's own kind of input ------------------------------------------------------
    // Return / pad A.
    void Submit();
    // Escape / pad B.
    void Cancel();
    // Arrow key / pad arrow.
    void Navigate(BotDirection direction);
    // Holds the movement axes a game reads, each -1..1: x "Horizontal" (right), y "Vertical"
    // (up), z "Depth" (forward; up on a board). Keys: the arrows for x and z, Page Up / Page Down
    // for y, each held by its sign; gamepad: the left stick for x and z, the triggers for y.
    // A mouse player's other hand steers with the keys; a touch player has no stick to hold.
    // Zero lets go.
    void Steer(glm::vec3 axes);

    // --- Widgets ------------------------------------------------------------------------------
    // Moves the selection to the widget and submits (keyboard, gamepad) or clicks / taps it
    // (mouse, touch). Call once per frame until Done; Failed when the selection cannot get there
    // or nothing under the pointer is the widget.
    Progress Activate(Engine::GameObject* widget);
    // Puts the text into an empty field as a player does: the field is reached and opened for
    // typing, the text typed and the edit ended with Return (the on-screen keyboard's Return for
    // gamepad and touch players). Done once the field shows the text and no caret.
    Progress TypeInto(Engine::InputField* field, const std::string& text);
    // Forgets a request that is under way (the screen it was meant for has gone).
    void ForgetRequest();

    // Where a click or tap would hit the widget, or none when nothing of it shows on top.
    static std::optional<glm::vec2> PointOn(Engine::GameObject* widget);

    void OnDestroy() override;
    void Update() override;

private:
    struct Queued {
        SDL_Event event{};
        int padButton = -1;  // >= 0: a virtual controller button to release instead of an event
        std::uint64_t notBefore = 0;  // the frame it goes out in
    };
    void PushNow(SDL_Event event);
    void MarkSent();
    void Later(SDL_Event event, int padButton = -1);
    bool EnsureController();
    SDL_Event KeyEvent(SDL_Keycode key, bool down) const;
    static SDL_Event FingerEvent(Uint32 type, std::int64_t finger, glm::vec2 point);
    glm::vec2 WindowPoint(glm::vec2 point) const;
    std::optional<BotDirection> NextStep(Engine::GameObject* from, Engine::GameObject* to) const;
    // Starts counting afresh when the request is for another widget.
    void SameRequest(Engine::GameObject* widget);

    BotInputKind kind_;
    std::deque<Queued> queue_;
    std::uint64_t lastSentFrame_ = 0;
    bool sentAny_ = false;
    std::int64_t nextFinger_ = 1;
    struct HeldFinger {
        Engine::Handle<Engine::GameObject> stick;
        std::int64_t id = 0;
        glm::vec2 at{0.0f};
    };
    std::vector<HeldFinger> fingers_;
    int virtualIndex_ = -1;
    SDL_GameController* controller_ = nullptr;
    glm::vec3 held_{0.0f};
    glm::vec2 mouseAt_{0.0f};  // window points

    // The widget-level request under way.
    Engine::Handle<Engine::GameObject> target_;
    int gestures_ = 0;
    int stuckGestures_ = 0;
    Engine::Handle<Engine::GameObject> lastSelected_;
};

}  // namespace Spatium
