/*
 * Leads from a profile's games to its axis sets to a table of runs, with one panel for each step.
 * A click on a game calls ShowAxisTypesMenu, which opens the next panel through OpenStep and fills
 * it with ShowAxisTypes; its buttons lead to ShowValues in the same way. The callbacks carry the
 * run list along as copied pointers, so later steps show the runs ShowProfile found. Each fill
 * starts with BeginList and ends with SelectFirstItem, and statButtons tracks headings, cards and
 * table rows as well as buttons.
 */
#include "ui/scores/ShowProfileScoresMenu.h"

#include "core/language/LanguageHelper.h"
#include "core/language/ShownNumber.h"
#include "core/persistence/PersistenceManager.h"
#include "core/rundata/BaseRunData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "ui/menus/MenuWidgets.h"
#include "ui/scores/ProgressCharts.h"
#include "ui/scores/ScoreRowTemplates.h"
#include "ui/scores/ScoresPanel.h"

namespace Spatium {

// Must run before a refill adds its first row, or the old rows would stay and the button numbering
// would not restart at 0.
void ShowProfileScoresMenu::BeginList() { ScoresPanel::Clear(statButtons); }

void ShowProfileScoresMenu::AddButton(const std::string& label, std::function<void(ShowProfileScoresMenu&)> click) {
    if (!showProfileMenuContent) return;
    Engine::Button* button = ScoresPanel::CreateListButton(showProfileMenuContent->transform(),
                                                           "StatButton" + std::to_string(statButtons.size()), label);
    // The handle lets a click that arrives after the menu is gone do nothing. Clicks are also
    // ignored while a dialog is running.
    const Engine::Handle<ShowProfileScoresMenu> self(this);
    button->onClick.AddListener([self, click = std::move(click)] {
        if (self && !self->IsDialogRunning()) click(*self);
    });
    statButtons.emplace_back(button->gameObject());
}

void ShowProfileScoresMenu::SelectFirstItem() {
    // Judged by the tracked rows, so this belongs after the last row is added. A heading or chart
    // card counts and hides the line too.
    if (emptyText) emptyText->SetActive(statButtons.empty());
    // Laid out now, so a selection made in this frame already scrolls the list right.
    if (showProfileMenuContent) Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(Engine::RectOf(showProfileMenuContent.Get()));
    // The first entry that takes the selection: a button, else a chart card.
    for (auto& row : statButtons) {
        // Rows without a Selectable are passed over, and so are handles whose object is gone.
        if (auto* selectable = row ? row->GetComponent<Engine::Selectable>() : nullptr) {
            selectable->Select();
            return;
        }
    }
    if (Engine::Transform* back = transform()->Find("BackButton")) {
        if (auto* button = back->gameObject()->GetComponent<Engine::Button>()) button->Select();
    }
}

// The step runs on the new panel's menu, not on this one, which keeps its own list for the way
// back. If no panel with this component comes up, the step is dropped.
void ShowProfileScoresMenu::OpenStep(const std::function<void(ShowProfileScoresMenu&)>& step) {
    Engine::GameObject* panel = ChangeMenu(MenuType::ShowProfileScoresView);
    auto* next = panel ? panel->GetComponent<ShowProfileScoresMenu>() : nullptr;
    if (!next) return;
    // Copied before the step runs, so profileName() gives the same answer on every panel of the
    // chain.
    next->profileName_ = profileName_;
    step(*next);
}

void ShowProfileScoresMenu::ShowProfile(const std::string& profileName) {
    // Set first because AddProgressCharts reads the name from here.
    profileName_ = profileName;
    BeginList();
    const PersistenceManager* persistence = PersistenceManager::Instance();
    const RunList results = persistence ? ProfileRuns(*persistence, profileName) : RunList{};
    for (const RunGroup& group : GroupByGameMode(results)) {
        // front() is valid because GroupByGameMode creates a group only together with its first
        // run.
        const std::int32_t mode = group.runs.front()->GameModeNumber();
        // Captured by value: these locals are gone by the time of the click. The menu parameter is
        // the panel that was clicked.
        AddButton(group.label, [results, mode, profileName](ShowProfileScoresMenu& menu) {
            menu.ShowAxisTypesMenu(results, mode, profileName);
        });
    }
    // After the buttons, so a game gets the selection before a chart does, and before
    // SelectFirstItem, which has to count these rows.
    AddProgressCharts();
    SelectFirstItem();
}

void ShowProfileScoresMenu::AddProgressCharts() {
    if (!showProfileMenuContent) return;
    const std::vector<ProgressSeries> charts = BuildProgressSeries(ProfileSessionHistory(profileName_));
    // A profile that never played has the one friendly line of the list; the charts come with play.
    if (charts.empty() && statButtons.empty()) return;
    Engine::Transform* content = showProfileMenuContent->transform();
    Engine::Text* heading = MenuWidgets::CreateLabel(content, "ProgressTitle", "progress_Title", MenuWidgets::kBodySize);
    heading->bold = true;
    heading->gameObject()->AddComponent<Engine::LayoutElement>()->preferredHeight = 70.0f;
    // Tracked like a button so that BeginList removes it. It also keeps the empty line hidden for
    // a profile that has charts but no listed runs.
    statButtons.emplace_back(heading->gameObject());
    // Reached only when there are game buttons but no series: the heading then gets a single
    // placeholder card.
    if (charts.empty()) {
        statButtons.emplace_back(CreateEmptyProgressCard(content));
        return;
    }
    for (const ProgressSeries& series : charts) statButtons.emplace_back(CreateProgressCard(content, series));
}

void ShowProfileScoresMenu::ShowAxisTypesMenu(const RunList& results, std::int32_t gameMode,
                                              const std::string& profileName) {
    // Capturing by reference is fine here, since OpenStep calls the step before it returns and
    // does not keep it.
    OpenStep([&](ShowProfileScoresMenu& next) { next.ShowAxisTypes(results, gameMode, profileName); });
}

void ShowProfileScoresMenu::ShowValuesMenu(const RunList& results, std::int32_t gameMode, AxisType axisType,
                                           const std::string&) {
    OpenStep([&](ShowProfileScoresMenu& next) { next.ShowValues(results, gameMode, axisType); });
}

void ShowProfileScoresMenu::ShowAxisTypes(const RunList& results, std::int32_t gameMode,
                                          const std::string& profileName) {
    BeginList();
    for (const RunGroup& group : GroupByAxisType(results, gameMode)) {
        // The group's label is only text, so the axis type the next step filters by comes from its
        // first run.
        const AxisType axis = group.runs.front()->AxisType();
        AddButton(group.label, [results, gameMode, axis, profileName](ShowProfileScoresMenu& menu) {
            menu.ShowValuesMenu(results, gameMode, axis, profileName);
        });
    }
    SelectFirstItem();
}

void ShowProfileScoresMenu::ShowValues(const RunList& results, std::int32_t gameMode, AxisType axisType) {
    BeginList();
    const RunList runs = SortedRuns(results, gameMode, axisType);
    const std::string path = StatsRowTemplate(gameMode);
    // Only modes with a registered row have a template; mode 7, for instance, ends in the warning
    // below.
    if (!runs.empty() && showProfileMenuContent && Engine::Templates::Has(path)) {
        // The header uses the same template as the value rows, so the columns line up without
        // further layout.
        Engine::GameObject* header = Engine::Templates::Instantiate(path, showProfileMenuContent->transform());
        header->SetName("StatsHeader");
        std::vector<std::string> columns;
        for (const std::string& key : StatsColumnKeys(gameMode)) columns.push_back(LanguageHelper::GetText(key));
        FillRow(header, columns);
        for (Engine::Text* text : header->GetComponentsInChildren<Engine::Text>(true)) text->bold = true;
        statButtons.emplace_back(header);
        for (const BaseRunData* run : runs) {
            Engine::GameObject* row = Engine::Templates::Instantiate(path, showProfileMenuContent->transform());
            std::vector<std::string> values;
            for (const std::string& value : run->Values()) values.push_back(ShownNumber(value));
            FillRow(row, values);
            statButtons.emplace_back(row);
        }
    } else if (!runs.empty()) {
        // No row was added, so SelectFirstItem shows the empty line and selects the back button.
        Engine::Log::Warning("No statistics row template " + path);
    }
    SelectFirstItem();
}

Engine::GameObject* ShowProfileScoresMenu::Build(Engine::Transform* parent) {
    ScoresPanel::Parts parts =
        ScoresPanel::Create(parent, "ShowProfileScoresView", "profileStats_Title", "profileStats_NoRuns");
    const Engine::Handle<Engine::GameObject> handle(parts.view);
    parts.back->onClick.AddListener([handle] {
        // The component is looked up at click time because it is added to the panel only after
        // this listener.
        if (auto* menu = handle ? handle->GetComponent<ShowProfileScoresMenu>() : nullptr) menu->BackToPreviousMenu();
    });
    auto* menu = parts.view->AddComponent<ShowProfileScoresMenu>();
    menu->showProfileMenuContent = parts.content->gameObject();
    menu->emptyText = parts.empty;
    // Hidden until a list has been filled, since before that nothing is known about the runs;
    // SelectFirstItem then decides.
    parts.empty->SetActive(false);
    return parts.view;
}

}  // namespace Spatium
