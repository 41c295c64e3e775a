#pragma once
// The line under the score on a game's game-over screen, as a text key with its replacements:
// a campaign level missed or completed, else the profile's best, a new best of all, or a new
// personal best. personalBest and best are the earlier results (negative infinity when there
// are none), read before this run is stored; a score equal to the profile's best is not a new one.
#include <cstdint>

#include "games/common/GamePorts.h"

namespace Spatium {

enum class GameOverKind { CampaignNotCompleted, CampaignCompleted, HighScoreValue, HighScoreNew, PersonalHighScoreNew };

struct GameOverLine {
    GameOverKind kind = GameOverKind::HighScoreValue;
    TextKey text;
    bool restartOverride = false;  // the game-over screen offers a restart instead of going on
};

GameOverLine ChooseGameOverLine(bool isCampaignLevel, std::int32_t score, std::int32_t scoreToReach,
                                float personalBest, float best);

}  // namespace Spatium
