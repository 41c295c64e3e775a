/*
 * Turns a run record's options into list rows, writes a chosen entry back, and ranks the profiles'
 * scores for the same kind of run. Entries and values share their index: BuildOptionRows makes one
 * text per option value in order, and ApplyOption uses the entry number to pick the value. The
 * record has to outlive its rows.
 */
#include "campaign/PracticeOptions.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>

#include "core/persistence/PersistenceManager.h"
#include "core/rundata/NumberText.h"

namespace Spatium {
namespace {

std::string EntryText(const RunDataOptionValue& value) {
    std::string text = OptionValueText(value);
    if (std::holds_alternative<AxisType>(value)) {
        std::transform(text.begin(), text.end(), text.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    }
    return text;
}

}  // namespace

std::vector<OptionRow> BuildOptionRows(BaseRunData& record) {
    std::vector<OptionRow> rows;
    for (RunDataOption& option : record.Options()) {
        OptionRow row;
        row.displayName = option.DisplayName();
        row.titleKey = "difficultySelectMenu_" + row.displayName;
        for (const RunDataOptionValue& value : option.values) row.entries.push_back(EntryText(value));
        // The first entry whose text is the text of the current value, as the list shows it.
        const std::string current = EntryText(option.get());
        // Values with the same text resolve to the first of them; without a match the list starts
        // at 0, but the record keeps its value until ApplyOption runs.
        const auto found = std::find(row.entries.begin(), row.entries.end(), current);
        row.preselected = found == row.entries.end() ? 0 : static_cast<int>(found - row.entries.begin());
        // Moved last, since the lines above still read the option.
        row.option = std::move(option);
        rows.push_back(std::move(row));
    }
    return rows;
}

void ApplyOption(const OptionRow& row, int entry) {
    // An empty list would give clamp an upper bound of -1, below its lower one. With three values,
    // entry 7 picks index 2 and entry -1 picks index 0.
    if (row.option.values.empty()) return;
    const int last = static_cast<int>(row.option.values.size()) - 1;
    row.option.apply(row.option.values[static_cast<std::size_t>(std::clamp(entry, 0, last))]);
}

std::vector<ScoreRow> BuildScoreTable(const PersistenceManager& persistence, const BaseRunData& record) {
    std::vector<ScoreRow> rows;
    std::optional<bool> ascending;
    for (const auto& profile : persistence.Profiles()) {
        const auto results = profile->Results();
        const auto first = std::find_if(results.begin(), results.end(), [&](const BaseRunData* result) {
            return result->GameModeNumber() == record.GameModeNumber() && result->AxisType() == record.AxisType();
        });
        if (first == results.end()) continue;
        // Taken before infinite scores are skipped, so a profile without a row can still set the
        // direction; the last matching profile wins.
        ascending = (*first)->SortAscending();
        const float score = persistence.GetHighScoreForProfile(record, *profile);
        if (std::isinf(score)) continue;
        rows.push_back({profile->ProfileName(), score, FormatRounded(score, 2)});
    }
    const bool lowerIsBetter = ascending.value_or(record.SortAscending());
    std::stable_sort(rows.begin(), rows.end(), [lowerIsBetter](const ScoreRow& a, const ScoreRow& b) {
        return lowerIsBetter ? a.score < b.score : a.score > b.score;
    });
    return rows;
}

}  // namespace Spatium
