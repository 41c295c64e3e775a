/*
 * Builds the rows of the two score tables and registers their builders under paths that end in the
 * game mode number. A fresh row holds layout and empty texts; a view instantiates it by path and
 * FillRow writes strings into the texts by position, so the order in which a builder creates texts
 * is part of the contract. A statistics row has as many columns as StatsColumnKeys returns for its
 * mode. Registration has to happen before a view looks up a row.
 */
#include "ui/scores/ScoreRowTemplates.h"

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "ui/menus/MenuWidgets.h"

namespace Spatium {
namespace {

constexpr float kRowWidth = 560.0f;
constexpr float kRowHeight = 60.0f;

Engine::GameObject* BuildRow(Engine::Transform* parent) {
    Engine::Image* background = Engine::Ui::CreatePanel(parent, "ScoreRow", {1.0f, 1.0f, 1.0f, 0.55f});
    background->raycastTarget = false;
    Engine::GameObject* row = background->gameObject();
    Engine::RectOf(row)->sizeDelta = {kRowWidth, kRowHeight};
    // The size is given twice: sizeDelta for the row itself, the preferred size for a layout group
    // that arranges it. Change both together.
    auto* element = row->AddComponent<Engine::LayoutElement>();
    element->preferredWidth = kRowWidth;
    element->preferredHeight = kRowHeight;
    // Created before the score, so FillScoreRow's first string lands here and its second in the
    // score text.
    Engine::Text* name = Engine::Ui::CreateText(row->transform(), "ProfileName", "", MenuWidgets::kBodySize,
                                                Engine::TextAnchor::MiddleLeft);
    // The 200 leaves room for the score text, which is 180 wide and sits 16 in from the right
    // edge, 196 in all.
    Engine::RectOf(name->gameObject())->Stretch(16.0f, 0.0f, 200.0f, 0.0f);
    Engine::Text* score = Engine::Ui::CreateText(row->transform(), "Score", "", MenuWidgets::kBodySize,
                                                 Engine::TextAnchor::MiddleRight);
    Engine::RectOf(score->gameObject())->Place({1.0f, 0.5f}, {-16.0f, 0.0f}, {180.0f, kRowHeight});
    return row;
}

constexpr float kStatsRowWidth = 1200.0f;

Engine::GameObject* BuildStatsRow(Engine::Transform* parent, std::size_t columns) {
    Engine::Image* background = Engine::Ui::CreatePanel(parent, "StatsRow", {1.0f, 1.0f, 1.0f, 0.55f});
    background->raycastTarget = false;
    Engine::GameObject* row = background->gameObject();
    Engine::RectOf(row)->sizeDelta = {kStatsRowWidth, kRowHeight};
    auto* element = row->AddComponent<Engine::LayoutElement>();
    element->preferredWidth = kStatsRowWidth;
    element->preferredHeight = kRowHeight;
    // Needs at least one column, which every branch of StatsColumnKeys provides.
    const float width = kStatsRowWidth / static_cast<float>(columns);
    for (std::size_t i = 0; i < columns; ++i) {
        Engine::Text* text = Engine::Ui::CreateText(row->transform(), "Value" + std::to_string(i), "",
                                                    MenuWidgets::kBodySize, Engine::TextAnchor::MiddleCenter);
        text->richText = false;
        // Each text is centred in its column. Three columns are 400 wide, with centres at 200, 600
        // and 1000, and each text is 384 wide, leaving 16 between neighbours.
        Engine::RectOf(text->gameObject())
            ->Place({0.0f, 0.5f}, {width * (static_cast<float>(i) + 0.5f), 0.0f}, {width - 16.0f, kRowHeight}, {0.5f, 0.5f});
    }
    return row;
}

}  // namespace

std::string StatsRowTemplate(std::int32_t gameModeNumber) {
    return kStatsRowTemplatePrefix + std::to_string(gameModeNumber);
}

std::vector<std::string> StatsColumnKeys(std::int32_t gameModeNumber) {
    // The order has to match the order of the run record's Values(), because header and values are
    // filled separately and meet only by position. The number of keys also fixes the column count
    // when the template is registered. A mode not listed, such as 7, gets the single score column.
    switch (gameModeNumber) {
        case 1: return {"stats_TimeNeeded", "stats_LivesLost", "stats_LightUsed"};
        case 2: return {"stats_Hits", "stats_Rounds", "stats_LivesLost"};
        case 5: return {"stats_Score", "stats_Rounds", "stats_Hits"};
        case 42: return {"stats_Score"};
        case 100: return {"stats_CaughtHumans", "stats_WrongHumans", "stats_TimeNeeded"};
        default: return {"stats_Score"};
    }
}

void FillRow(Engine::GameObject* row, const std::vector<std::string>& texts) {
    const auto fields = row->GetComponentsInChildren<Engine::Text>(true);
    // Stops at the shorter list: with three texts and two strings, the third text keeps what it
    // had.
    for (std::size_t i = 0; i < fields.size() && i < texts.size(); ++i) {
        fields[i]->richText = false;
        fields[i]->text = texts[i];
    }
}

std::string ScoreRowTemplate(std::int32_t gameModeNumber) {
    return kScoreRowTemplatePrefix + std::to_string(gameModeNumber);
}

void RegisterScoreRowTemplates() {
    for (std::int32_t mode : kScoreRowGameModes) {
        if (!Engine::Templates::Has(ScoreRowTemplate(mode))) Engine::Templates::Register(ScoreRowTemplate(mode), BuildRow);
        const std::size_t columns = StatsColumnKeys(mode).size();
        if (!Engine::Templates::Has(StatsRowTemplate(mode))) {
            // The column count is captured by value because the builder runs later, after this
            // loop variable is gone.
            Engine::Templates::Register(StatsRowTemplate(mode), [columns](Engine::Transform* parent) {
                return BuildStatsRow(parent, columns);
            });
        }
    }
}

void FillScoreRow(Engine::GameObject* row, const std::string& first, const std::string& second) {
    FillRow(row, {first, second});
}

}  // namespace Spatium
