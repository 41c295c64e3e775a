/*
 * Filters, groups and ranks pointers to run records for the score views, building new lists and
 * owning no record, so the records must outlive every list made here. AllProfileRuns and
 * ProfileRuns drop null and cancelled entries; the grouping functions and SortedRuns depend on
 * this, because they dereference each pointer unchecked. A caller narrows such a list by game
 * mode, then by level or axis set. BestScores instead reads the profiles itself and applies the
 * same filter.
 */
#include "ui/scores/ScoreLists.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "core/persistence/PersistenceManager.h"
#include "core/rundata/BaseRunData.h"

namespace Spatium {
namespace {

RunList WithoutCanceled(const std::vector<const BaseRunData*>& runs) {
    RunList kept;
    for (const BaseRunData* run : runs) {
        if (run && !run->IsCanceledGame()) kept.push_back(run);
    }
    return kept;
}

// Groups by a text key, ordered by that text (runs keep their order inside a group).
template <typename Key>
std::vector<RunGroup> GroupSorted(const RunList& runs, Key key) {
    // The map supplies the order, comparing keys byte by byte, so "Zen" comes before "arc". Runs
    // with an empty key form a group of their own, which sorts first.
    std::map<std::string, RunList> groups;
    for (const BaseRunData* run : runs) groups[key(*run)].push_back(run);
    std::vector<RunGroup> out;
    for (auto& [label, list] : groups) out.push_back({label, std::move(list)});
    return out;
}

// Strict on purpose: equal scores are better in neither direction, which the sorts below need for
// a valid ordering. With 3 and 5, 3 wins ascending and 5 wins descending.
bool Better(float a, float b, bool ascending) { return ascending ? a < b : a > b; }

}  // namespace

RunList AllProfileRuns(const PersistenceManager& persistence) {
    RunList all;
    for (const auto& profile : persistence.Profiles()) {
        const RunList runs = WithoutCanceled(profile->Results());
        all.insert(all.end(), runs.begin(), runs.end());
    }
    return all;
}

RunList ProfileRuns(const PersistenceManager& persistence, const std::string& profileName) {
    const auto runs = persistence.GetProfileData(profileName);
    return runs ? WithoutCanceled(*runs) : RunList{};
}

std::vector<RunGroup> GroupByGameMode(const RunList& runs) {
    std::vector<RunGroup> groups;
    // Runs parallel to groups: modes[i] is the number behind groups[i], since RunGroup stores only
    // the label. Two modes that share a name but differ in number therefore stay separate.
    std::vector<std::int32_t> modes;
    for (const BaseRunData* run : runs) {
        const std::string name = run->GameModeName();
        std::size_t i = 0;
        while (i < groups.size() && !(groups[i].label == name && modes[i] == run->GameModeNumber())) ++i;
        // No match was found, so both vectors grow together and index i is valid for the new
        // group.
        if (i == groups.size()) {
            groups.push_back({name, {}});
            modes.push_back(run->GameModeNumber());
        }
        groups[i].runs.push_back(run);
    }
    return groups;
}

std::vector<RunGroup> GroupByLevel(const RunList& runs, std::int32_t gameMode) {
    RunList ofMode;
    for (const BaseRunData* run : runs) {
        if (run->GameModeNumber() == gameMode) ofMode.push_back(run);
    }
    return GroupSorted(ofMode, [](const BaseRunData& run) { return run.LevelName(); });
}

std::vector<RunGroup> GroupByAxisType(const RunList& runs, std::int32_t gameMode,
                                      const std::optional<std::string>& level) {
    RunList chosen;
    for (const BaseRunData* run : runs) {
        if (run->GameModeNumber() != gameMode) continue;
        if (level && run->LevelName() != *level) continue;
        chosen.push_back(run);
    }
    return GroupSorted(chosen, [](const BaseRunData& run) { return run.AxisTypeDescription(); });
}

bool HasSeveralLevels(const RunGroup& group) {
    // An empty group skips the loop, so front() is never reached without a run.
    for (const BaseRunData* run : group.runs) {
        if (run->LevelName() != group.runs.front()->LevelName()) return true;
    }
    return false;
}

std::optional<std::string> SingleLevelOf(const RunGroup& group) {
    if (group.runs.empty() || HasSeveralLevels(group)) return std::nullopt;
    const std::string level = group.runs.front()->LevelName();
    if (level.empty()) return std::nullopt;
    return level;
}

std::vector<ProfileScore> BestScores(const PersistenceManager& persistence, std::int32_t gameMode,
                                     AxisType axisType, const std::optional<std::string>& level) {
    std::vector<ProfileScore> rows;
    // Taken from the first matching run of any profile and then used for all of them, so every row
    // is ranked in one direction. A run without a finite score can still set it.
    std::optional<bool> ascending;
    for (const auto& profile : persistence.Profiles()) {
        std::optional<float> best;
        for (const BaseRunData* run : WithoutCanceled(profile->Results())) {
            if (run->GameModeNumber() != gameMode || run->AxisType() != axisType) continue;
            if (level && run->LevelName() != *level) continue;
            if (!ascending) ascending = run->SortAscending();
            const float score = run->ScoreOfRun();
            // A NaN kept as best could never be replaced, because every comparison with it is
            // false, and an infinity would win every descending list.
            if (!std::isfinite(score)) continue;
            // Ascending scores 12, 9, 10 leave 9; descending they leave 12.
            if (!best || Better(score, *best, *ascending)) best = score;
        }
        if (best) rows.push_back({profile->ProfileName(), *best});
    }
    // Without a matching run there are no rows either, so the fallback direction orders nothing.
    const bool lowerIsBetter = ascending.value_or(false);
    std::stable_sort(rows.begin(), rows.end(), [lowerIsBetter](const ProfileScore& a, const ProfileScore& b) {
        return Better(a.score, b.score, lowerIsBetter);
    });
    return rows;
}

RunList SortedRuns(const RunList& runs, std::int32_t gameMode, AxisType axisType) {
    RunList chosen;
    for (const BaseRunData* run : runs) {
        if (run->GameModeNumber() == gameMode && run->AxisType() == axisType) chosen.push_back(run);
    }
    // The direction comes from the first chosen run, so there has to be one.
    if (chosen.empty()) return chosen;
    const bool ascending = chosen.front()->SortAscending();
    // Runs without a finite score (never finished) go last rather than first.
    std::stable_sort(chosen.begin(), chosen.end(), [ascending](const BaseRunData* a, const BaseRunData* b) {
        const float x = a->ScoreOfRun(), y = b->ScoreOfRun();
        // The direction decides only when both scores are finite or neither is. Descending, 5,
        // infinity, 8 becomes 8, 5, infinity.
        if (std::isfinite(x) != std::isfinite(y)) return std::isfinite(x);
        return Better(x, y, ascending);
    });
    return chosen;
}

}  // namespace Spatium
