#pragma once
// What the submarine game calls outside itself, behind small interfaces: the adaptivity service,
// the in-game menu and audio and sonification (the games' shared ones), the profile's results, the
// HUD and the texts. The scene builder hands in the real ones; tests use the stand-ins of
// SubmarineStandIns.h. The run record is the stored SubmarineGameRunData itself.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/rundata/AxisType.h"
#include "games/common/GameServices.h"

namespace Spatium {

class SubmarineGameRunData;

class ISubmarineResults {
public:
    virtual ~ISubmarineResults() = default;
    // Earlier best times of this level; positive infinity when there are none.
    virtual float GetHighScoreForCurrentProfile(const SubmarineGameRunData& run) = 0;
    virtual float GetHighScore(const SubmarineGameRunData& run) = 0;
    virtual void CheckAchievementsForGame(float score) = 0;
    virtual void SendResult(const SubmarineGameRunData& run) = 0;
};

class ISubmarineHud {
public:
    virtual ~ISubmarineHud() = default;
    virtual void SetLives(std::int32_t lives, std::int32_t maxLives) = 0;
    // Light charge left in seconds, of max; the bar blends from red to green.
    virtual void SetCharge(float seconds, float maxSeconds) = 0;
    virtual void SetCounter(const std::string& text) = 0;
    virtual void SetAxisName(const std::string& text) = 0;
};

// Looks up a text by key with its replacements.
using SubmarineTextLookup = std::function<std::string(const std::string& key, const std::vector<std::string>&)>;

// Any of them may be null; the game then does without. Without a menu the game counts as playing.
struct SubmarineServices {
    std::shared_ptr<IGameAdaptivity> adaptivity;
    std::shared_ptr<ISubmarineResults> results;
    std::shared_ptr<IGameMenu> menu;
    std::shared_ptr<IGameAudio> audio;
    std::shared_ptr<ISubmarineHud> hud;
    SubmarineTextLookup texts;  // empty: the keys with their replacements appended
};

}  // namespace Spatium
