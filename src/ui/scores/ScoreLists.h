#pragma once
// What the score views list, apart from how it looks: the run records grouped by game mode,
// level and axis set, the best score of each profile, and one profile's runs in score order.
// Cancelled runs never take part.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/rundata/AxisType.h"

namespace Spatium {

class BaseRunData;
class PersistenceManager;

using RunList = std::vector<const BaseRunData*>;

// One button of a drill-down step: its label and the runs behind it, in their order.
struct RunGroup {
    std::string label;
    RunList runs;
};

// A row of the high-score values list.
struct ProfileScore {
    std::string profileName;
    float score = 0.0f;
};

// The runs of every profile, in profile order, without cancelled runs.
RunList AllProfileRuns(const PersistenceManager& persistence);
// The runs of one profile without cancelled runs; none when there is no such profile.
RunList ProfileRuns(const PersistenceManager& persistence, const std::string& profileName);

// By (game-mode name, game-mode number), in order of first appearance.
std::vector<RunGroup> GroupByGameMode(const RunList& runs);
// The game mode's runs by level name, ordered by name.
std::vector<RunGroup> GroupByLevel(const RunList& runs, std::int32_t gameMode);
// The game mode's runs (with exactly that level name when one is given) by axis-set
// description, ordered by that text.
std::vector<RunGroup> GroupByAxisType(const RunList& runs, std::int32_t gameMode,
                                      const std::optional<std::string>& level = std::nullopt);
// The level a game mode's high scores are shown for: none when its runs carry no level name or
// more than one (then the levels are listed first), else that one name.
std::optional<std::string> SingleLevelOf(const RunGroup& group);
bool HasSeveralLevels(const RunGroup& group);

// For each profile with runs of that game mode and axis set (and level when given), its best
// score; then the rows sorted best first (lower is better when the records say so; equal scores
// keep profile order). Scores that are not finite are left out.
std::vector<ProfileScore> BestScores(const PersistenceManager& persistence, std::int32_t gameMode,
                                     AxisType axisType, const std::optional<std::string>& level = std::nullopt);
// The runs of that game mode and axis set, best first by the first run's sort order.
RunList SortedRuns(const RunList& runs, std::int32_t gameMode, AxisType axisType);

}  // namespace Spatium
