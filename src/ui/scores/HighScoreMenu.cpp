/*
 * Fills one list per step of the drill-down from games through levels and axis sets to scores.
 * BeginList and EndList frame every step around highScoreButtons: the first empties it, the rows
 * are added to it, and the second reads it for the empty notice and the starting focus. Methods
 * ending in "Menu" open another panel and run the matching step there, while the others fill the
 * panel they are called on. Each click carries its own copies of the choices made so far.
 */
#include "ui/scores/HighScoreMenu.h"

#include "core/language/LanguageHelper.h"
#include "core/language/ShownNumber.h"
#include "core/persistence/PersistenceManager.h"
#include "core/rundata/BaseRunData.h"
#include "core/rundata/NumberText.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/scores/ScoreRowTemplates.h"
#include "ui/scores/ScoresPanel.h"

namespace Spatium {

void HighScoreMenu::Start() {
    // A drill-down panel got its step before it started; the view opened from the main view
    // starts with the games.
    if (!stepShown_) ShowHighScores();
}

void HighScoreMenu::BeginList() {
    // Set even if the list ends up empty, so that Start does not replace an empty drill-down step
    // with the games.
    stepShown_ = true;
    ScoresPanel::Clear(highScoreButtons);
}

Engine::GameObject* HighScoreMenu::AddButton(const std::string& label, std::function<void(HighScoreMenu&)> click) {
    // Without a content object nothing is recorded, so the list stays empty and EndList shows the
    // notice.
    if (!highScoreMenuContent) return nullptr;
    Engine::Button* button = ScoresPanel::CreateListButton(highScoreMenuContent->transform(),
                                                           "ScoreButton" + std::to_string(highScoreButtons.size()), label);
    // The listener holds a handle rather than a bare pointer and tests it on every click, because
    // it is stored in the button and may outlive this call. Clicks during a running dialog are
    // dropped.
    const Engine::Handle<HighScoreMenu> self(this);
    button->onClick.AddListener([self, click = std::move(click)] {
        if (self && !self->IsDialogRunning()) click(*self);
    });
    highScoreButtons.emplace_back(button->gameObject());
    return button->gameObject();
}

void HighScoreMenu::EndList() {
    if (emptyText) emptyText->SetActive(highScoreButtons.empty());
    // Keyboard and controller players start on the first entry.
    for (auto& row : highScoreButtons) {
        // Rows without a button, such as plain score lines, are passed over. If none has one, the
        // focus falls to the back button below.
        if (auto* button = row ? row->GetComponent<Engine::Button>() : nullptr) {
            button->Select();
            return;
        }
    }
    if (Engine::Transform* back = transform()->Find("BackButton")) {
        if (auto* button = back->gameObject()->GetComponent<Engine::Button>()) button->Select();
    }
}

// The step runs before this returns, which is what lets the callers' lambdas capture their
// arguments by reference. If no panel opens, or it has no HighScoreMenu, the step is skipped.
void HighScoreMenu::OpenStep(const std::function<void(HighScoreMenu&)>& step) {
    Engine::GameObject* panel = ChangeMenu(MenuType::HighscoreView);
    if (auto* next = panel ? panel->GetComponent<HighScoreMenu>() : nullptr) step(*next);
}

void HighScoreMenu::ShowHighScores() {
    BeginList();
    const PersistenceManager* persistence = PersistenceManager::Instance();
    const RunList results = persistence ? AllProfileRuns(*persistence) : RunList{};
    for (const RunGroup& group : GroupByGameMode(results)) {
        // The first run stands for its whole group, so this relies on GroupByGameMode returning no
        // empty groups.
        const std::int32_t mode = group.runs.front()->GameModeNumber();
        // Games with levels list them first; the others go straight to their axis sets, with the
        // level their records carry (none for games without levels).
        const bool levels = HasSeveralLevels(group);
        const std::optional<std::string> level = SingleLevelOf(group);
        // Captured by value because the click comes long after the loop and its group are gone.
        // The menu to act on is passed in by AddButton.
        AddButton(group.label, [results, mode, levels, level](HighScoreMenu& menu) {
            if (levels) {
                menu.ShowHighScoreLevelsMenu(results, mode);
            } else {
                menu.ShowHighScoreDiffsMenu(results, level, mode);
            }
        });
    }
    EndList();
}

void HighScoreMenu::ShowHighScoreLevelsMenu(const RunList& results, std::int32_t gameMode) {
    OpenStep([&](HighScoreMenu& next) { next.ShowHighScoreLevels(results, gameMode); });
}

void HighScoreMenu::ShowHighScoreDiffsMenu(const RunList& results, const std::optional<std::string>& level,
                                           std::int32_t gameMode) {
    OpenStep([&](HighScoreMenu& next) { next.ShowHighScoreDiffs(results, level, gameMode); });
}

void HighScoreMenu::ShowHighScoreValuesMenu(const RunList&, const std::optional<std::string>& level,
                                            std::int32_t gameMode, AxisType axisType) {
    // Only the filters travel on, since ShowHighScoreValues queries the best scores itself.
    OpenStep([&](HighScoreMenu& next) { next.ShowHighScoreValues(level, gameMode, axisType); });
}

void HighScoreMenu::ShowHighScoreLevels(const RunList& results, std::int32_t gameMode) {
    BeginList();
    for (const RunGroup& group : GroupByLevel(results, gameMode)) {
        // The label is also the filter: its text is handed on as the level for the next step.
        const std::string level = group.label;
        AddButton(level, [results, gameMode, level](HighScoreMenu& menu) {
            menu.ShowHighScoreDiffsMenu(results, level, gameMode);
        });
    }
    EndList();
}

void HighScoreMenu::ShowHighScoreDiffs(const RunList& results, const std::optional<std::string>& level,
                                       std::int32_t gameMode) {
    BeginList();
    for (const RunGroup& group : GroupByAxisType(results, gameMode, level)) {
        const AxisType axis = group.runs.front()->AxisType();
        AddButton(group.label, [results, gameMode, level, axis](HighScoreMenu& menu) {
            menu.ShowHighScoreValuesMenu(results, level, gameMode, axis);
        });
    }
    EndList();
}

void HighScoreMenu::ShowHighScoreValues(const std::optional<std::string>& level, std::int32_t gameMode,
                                        AxisType axisType) {
    BeginList();
    const PersistenceManager* persistence = PersistenceManager::Instance();
    const std::vector<ProfileScore> rows =
        persistence ? BestScores(*persistence, gameMode, axisType, level) : std::vector<ProfileScore>{};
    const std::string path = ScoreRowTemplate(gameMode);
    // The header is added only when there are scores; otherwise it would make the list count as
    // filled and hide the empty notice.
    if (!rows.empty() && highScoreMenuContent && Engine::Templates::Has(path)) {
        Engine::GameObject* header = Engine::Templates::Instantiate(path, highScoreMenuContent->transform());
        header->SetName("ScoreHeader");
        FillScoreRow(header, LanguageHelper::GetText("stats_Profile"), LanguageHelper::GetText("stats_Score"));
        for (Engine::Text* text : header->GetComponentsInChildren<Engine::Text>(true)) text->bold = true;
        // Kept with the rows so that the next BeginList clears the header along with them.
        highScoreButtons.emplace_back(header);
        for (const ProfileScore& row : rows) {
            Engine::GameObject* line = Engine::Templates::Instantiate(path, highScoreMenuContent->transform());
            FillScoreRow(line, row.profileName, ShownNumber(FormatRounded(row.score, 2)));
            highScoreButtons.emplace_back(line);
        }
    } else if (!rows.empty()) {
        Engine::Log::Warning("No score row template " + path);
    }
    EndList();
}

Engine::GameObject* HighScoreMenu::Build(Engine::Transform* parent) {
    ScoresPanel::Parts parts = ScoresPanel::Create(parent, "HighscoreView", "highScoreMenu_Title", "highScoreMenu_NoScores");
    // The listener is attached before the menu component exists, so it keeps the view object and
    // looks the component up at click time.
    const Engine::Handle<Engine::GameObject> handle(parts.view);
    parts.back->onClick.AddListener([handle] {
        if (auto* menu = handle ? handle->GetComponent<HighScoreMenu>() : nullptr) menu->BackToPreviousMenu();
    });
    auto* menu = parts.view->AddComponent<HighScoreMenu>();
    menu->highScoreMenuContent = parts.content->gameObject();
    menu->emptyText = parts.empty;
    // Hidden until EndList knows whether the list has entries.
    parts.empty->SetActive(false);
    return parts.view;
}

}  // namespace Spatium
