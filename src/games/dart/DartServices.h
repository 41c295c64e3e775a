#pragma once
// What the dart game calls outside itself. The adaptivity service, the profile's results, the
// in-game menu, sounds and sonification and the texts are every game's (games/common); the input
// and the HUD are the dart game's own. The run record is the stored GM2RunData itself. The scene
// builder hands in the real ones; tests use the stand-ins of games/common/GameStandIns.h.
#include <cstdint>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "games/common/GameServices.h"
#include "games/dart/DartResultText.h"

namespace Spatium {

// The dart game's input: the pointer on the board, the 3D cursor's axes and "Submit".
class IDartInput {
public:
    virtual ~IDartInput() = default;
    // "Submit" went down this frame.
    virtual bool SubmitDown() = 0;
    // The primary mouse button (or a tap) went down this frame, on the game (not on a widget).
    virtual bool PrimaryPointerDown() = 0;
    // Screen pixels, y up.
    virtual glm::vec3 PointerScreenPosition() = 0;
    virtual glm::vec2 ScreenSize() = 0;
    // The pointer turned into a world point on the board plane.
    virtual glm::vec3 PointerWorldPoint() = 0;
    // The 3D cursor's movement axes "Horizontal", "Vertical", "Depth" (raw values).
    virtual glm::vec3 MovementAxes() = 0;
    // The mouse moved or a finger touched this frame: the player aims with the pointer again.
    virtual bool PointerMoved() { return false; }
};

// Round, timer with fill, lives, replay text and a notice: the dart game's own top row.
class IDartHud {
public:
    virtual ~IDartHud() = default;
    virtual void SetRoundText(const std::string& text) = 0;
    virtual void SetTimer(float fill, const std::string& text) = 0;
    virtual void ShowTimer(bool shown) = 0;
    virtual void ShowReplayText(bool shown) = 0;
    virtual void SetLives(std::int32_t lives, std::int32_t maxLives) = 0;
    // A short message over the board ("Time's up"); empty hides it.
    virtual void ShowNotice(const std::string& text) { (void)text; }
};

// Any of them may be null; the game then does without (no sound, no HUD, ...). Without a menu the
// game counts as playing; without input nothing is ever selected.
struct DartServices {
    std::shared_ptr<IGameAdaptivity> adaptivity;
    std::shared_ptr<IGameResults> results;
    std::shared_ptr<IGameMenu> menu;
    std::shared_ptr<IGameAudio> audio;
    std::shared_ptr<IDartInput> input;
    std::shared_ptr<IDartHud> hud;
    GameTextLookup texts;  // empty: the keys with their replacements appended
};

}  // namespace Spatium
