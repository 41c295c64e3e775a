#pragma once
// What the dart game calls outside itself, behind small interfaces: the adaptivity service and the
// in-game menu (those every game shares, games/common), the profile's results, audio and
// sonification, input, the HUD and the texts. The run record is the stored GM2RunData itself. The
// scene builder hands in the real ones; tests and the headless game use the stand-ins of
// DartStandIns.h.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "games/common/GameServices.h"
#include "games/dart/DartResultText.h"

namespace Spatium {

class GM2RunData;

using IDartAdaptivity = IGameAdaptivity;

class IDartResults {
public:
    virtual ~IDartResults() = default;
    // Earlier results of this level; negative infinity when there are none.
    virtual float GetHighScoreForCurrentProfile(const GM2RunData& run) = 0;
    virtual float GetHighScore(const GM2RunData& run) = 0;
    virtual void CheckAchievementsForGame(std::int32_t hits) = 0;
    virtual void SendResult(const GM2RunData& run) = 0;
};

using IDartMenu = IGameMenu;

enum class SoundAddress { Player, Target };

class IDartAudio {
public:
    virtual ~IDartAudio() = default;
    virtual void PlaySound(const std::string& name) = 0;
    // Sonification of a position inside the reference box (sent for the axis set XYZ).
    virtual void UpdatePosition(SoundAddress address, const glm::vec3& position, const glm::vec3& referenceSize) = 0;
    virtual void SetGameModeMutedSonification(bool muted) = 0;
};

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

using DartTextLookup = GameTextLookup;

// Any of them may be null; the game then does without (no sound, no HUD, ...). Without a menu the
// game counts as playing; without input nothing is ever selected.
struct DartServices {
    std::shared_ptr<IDartAdaptivity> adaptivity;
    std::shared_ptr<IDartResults> results;
    std::shared_ptr<IDartMenu> menu;
    std::shared_ptr<IDartAudio> audio;
    std::shared_ptr<IDartInput> input;
    std::shared_ptr<IDartHud> hud;
    DartTextLookup texts;  // empty: the keys with their replacements appended
};

}  // namespace Spatium
