#pragma once
// What the difficulty selection shows, worked out from the run record and the profiles alone:
// one row per practice option (title key, entries, preselected entry) and the score table.
#include <cstddef>
#include <string>
#include <vector>

#include "core/rundata/BaseRunData.h"

namespace Spatium {

class PersistenceManager;

struct OptionRow {
    RunDataOption option;
    std::string displayName;           // "MaxLives"
    std::string titleKey;              // "difficultySelectMenu_MaxLives"
    std::vector<std::string> entries;  // the values as the list shows them; axis sets in lower case
    int preselected = 0;               // the entry of the record's current value (0 when none matches)

    // A list with fewer than two entries offers no choice and is not shown.
    bool Shown() const { return entries.size() >= 2; }
    bool IsAxisType() const { return displayName == "AxisType"; }
};

// The record's options in declaration order. The functions of each row refer to `record`.
std::vector<OptionRow> BuildOptionRows(BaseRunData& record);
// Writes the value at `entry` of the row's list into the record (clamped to the list).
void ApplyOption(const OptionRow& row, int entry);

struct ScoreRow {
    std::string profileName;
    float score = 0.0f;
    std::string scoreText;  // rounded to two decimals
};

// The best score of every profile that has results of the record's game mode and axis set, best
// first; profiles with equal scores keep the profile table's order, infinite scores are left out.
std::vector<ScoreRow> BuildScoreTable(const PersistenceManager& persistence, const BaseRunData& record);

}  // namespace Spatium
