/*
 * Lets the player choose a game's settings beside its high scores, then starts that game. The run
 * record to load is the shared state: showing the menu builds one row per option of the record and
 * preselects its values, and only starting writes the choices back into it. Picking another axis
 * type rebuilds the score table at once, with the record changed just for that moment. Starting
 * leads either to the cheat sheets or straight to the game's scene. Build assembles the view and
 * must fill the menu's fields before the rows can be created.
 */
#include "campaign/DifficultySelectMenu.h"

#include <stdexcept>

#include "campaign/CheatSheetManager.h"
#include "campaign/GameSceneToStart.h"
#include "ui/scores/ScoreRowTemplates.h"
#include "core/language/LanguageHelper.h"
#include "core/language/ShownNumber.h"
#include "core/persistence/PersistenceManager.h"
#include "core/startup/GameManager.h"
#include "core/startup/TransitionManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "ui/menus/MainMenuManager.h"
#include "ui/menus/MenuWidgets.h"

namespace Spatium {
namespace {

// The menu keeps no pointer of its own: each method asks here again and must cope with null, which
// comes back without a game manager or without a record.
BaseRunData* RecordToPlay() {
    GameManager* manager = GameManager::Instance();
    return manager ? manager->RunDataToLoad().get() : nullptr;
}

// An option without a text of its own still gets a row, titled with its name.
std::string TitleOf(const OptionRow& option) {
    // A missing text key shows up as std::out_of_range, which is caught here so that one
    // untranslated option can't stop the whole list from being built.
    try {
        return LanguageHelper::GetText(option.titleKey);
    } catch (const std::out_of_range&) {
        return option.displayName;
    }
}

// The layout only positions the children. With control and expansion off they keep their own size,
// which is why Build sets a sizeDelta on what it puts into these stacks.
void VerticalStack(Engine::GameObject* object, float spacing) {
    auto* layout = object->AddComponent<Engine::VerticalLayoutGroup>();
    layout->spacing = spacing;
    layout->childAlignment = Engine::TextAnchor::UpperCenter;
    layout->childControlWidth = false;
    layout->childControlHeight = false;
    layout->childForceExpandWidth = false;
    layout->childForceExpandHeight = false;
}

}  // namespace

// The rows must exist before the preselection can be applied to them, so the order of these two
// calls matters. Each showing starts over from the record, and choices left unstarted are dropped.
void DifficultySelectMenu::OnShown() {
    InitializeDropdowns();
    ResetDifficultyMenu();
    // Keyboard and controller players start on the first list, or on the start button.
    Engine::EventSystem* events = Engine::EventSystem::current();
    if (!events) return;
    if (!dropdowns_.empty() && dropdowns_.front()) {
        events->SetSelectedGameObject(dropdowns_.front()->gameObject());
    } else if (startButton) {
        events->SetSelectedGameObject(startButton->gameObject());
    }
}

void DifficultySelectMenu::InitializeDropdowns() {
    for (Row& row : rows_) {
        if (row.object) Engine::GameObject::Destroy(row.object.Get());
    }
    rows_.clear();
    dropdowns_.clear();
    BaseRunData* record = RecordToPlay();
    // Build adds this component before it sets settingsParent, so a showing that comes that early
    // ends here with both lists empty.
    if (!record || !settingsParent) return;
    for (OptionRow& option : BuildOptionRows(*record)) {
        Engine::GameObject* object = Engine::Templates::Instantiate(kOptionRowTemplate, settingsParent->transform());
        Row row;
        row.object = object;
        row.dropdown = object->GetComponentInChildren<Engine::Dropdown>(true);
        const auto texts = object->GetComponentsInChildren<Engine::Text>(true);
        // The texts are told apart by position: the first takes the title, the second the display
        // name. A row with fewer than two texts is left unlabelled.
        if (texts.size() > 1) {
            texts[0]->text = TitleOf(option);
            texts[1]->text = option.displayName;
        }
        if (row.dropdown) {
            row.dropdown->ClearOptions();
            std::vector<std::string> shown;
            // The entries are only reworded for display and keep their order, so the dropdown's
            // value remains an index into the option's entries.
            for (const std::string& entry : option.entries) shown.push_back(ShownNumber(entry));
            row.dropdown->AddOptions(shown);
            // Only the axis type acts while the menu is open, since it decides which scores are
            // listed. Other options are read when the game starts.
            if (option.IsAxisType()) {
                Engine::Handle<DifficultySelectMenu> self(this);
                row.dropdown->onValueChanged.AddListener([self](int entry) {
                    if (self) self->ChangeAxisType(entry);
                });
            }
        }
        // A hidden option loses its object and stays out of dropdowns_, so it can't take the first
        // focus, but it still goes into rows_, where its preselected value is needed.
        if (option.Shown()) {
            dropdowns_.push_back(row.dropdown);
        } else {
            Engine::GameObject::Destroy(object);
        }
        // Moving the option empties it, so this has to follow the last use of it above.
        row.option = std::move(option);
        rows_.push_back(std::move(row));
    }
}

void DifficultySelectMenu::ResetDifficultyMenu() {
    // Rows removed in this frame take part too: the axis set still shows its score table.
    for (Row& row : rows_) {
        // Set silently because the axis row's listener would otherwise build the score table a
        // second time, right before the direct call below.
        if (row.dropdown) row.dropdown->SetValueWithoutNotify(row.option.preselected);
        if (row.option.IsAxisType()) ChangeAxisType(row.option.preselected);
    }
}

// Previews the scores of an axis type. The score table is built from the record, so the record
// carries the chosen type during the rebuild and gets its own back afterwards; the lasting change
// comes from LoadPropertySettings. With three axis types, entry 1 shows the second one, while -1
// or 3 is out of range and shows the record's current type.
void DifficultySelectMenu::ChangeAxisType(int difficultySelected) {
    BaseRunData* record = RecordToPlay();
    if (!record) return;
    const AxisType kept = record->AxisType();
    const auto axes = record->XAxisTypeValues();
    if (difficultySelected >= 0 && static_cast<std::size_t>(difficultySelected) < axes.size()) {
        record->SetAxisType(axes[static_cast<std::size_t>(difficultySelected)]);
    }
    UpdateHighscore();
    record->SetAxisType(kept);
}

void DifficultySelectMenu::UpdateHighscore() {
    for (auto& row : statButtons_) {
        if (row) Engine::GameObject::Destroy(row.Get());
    }
    // The header is in this list as well, so clearing it removes the whole old table and nothing
    // is shown twice.
    statButtons_.clear();
    BaseRunData* record = RecordToPlay();
    PersistenceManager* persistence = PersistenceManager::Instance();
    const std::vector<ScoreRow> table =
        record && persistence ? BuildScoreTable(*persistence, *record) : std::vector<ScoreRow>{};
    if (noScoresText) noScoresText->SetActive(table.empty());
    // A table with rows implies a record, since without one it was left empty above. The record
    // can therefore be used unchecked from here on.
    if (!showHighscoreContent || table.empty()) return;
    const std::string path = ScoreRowTemplate(record->GameModeNumber());
    if (!Engine::Templates::Has(path)) {
        Engine::Log::Warning("No score row template " + path);
        return;
    }
    Engine::GameObject* header = Engine::Templates::Instantiate(path, showHighscoreContent->transform());
    FillScoreRow(header, LanguageHelper::GetText("stats_Profile"), LanguageHelper::GetText("stats_Score"));
    header->SetName("ScoreHeader");
    for (Engine::Text* text : header->GetComponentsInChildren<Engine::Text>(true)) text->bold = true;
    statButtons_.emplace_back(header);
    for (const ScoreRow& score : table) {
        Engine::GameObject* row = Engine::Templates::Instantiate(path, showHighscoreContent->transform());
        FillScoreRow(row, score.profileName, ShownNumber(score.scoreText));
        statButtons_.emplace_back(row);
    }
}

// The one place where the dropdowns' values reach the record.
void DifficultySelectMenu::LoadPropertySettings() {
    // Rows without a choice were removed; their option keeps the record's value.
    for (Row& row : rows_) {
        if (row.option.Shown() && row.dropdown) ApplyOption(row.option, row.dropdown->value());
    }
}

void DifficultySelectMenu::StartGame() {
    BaseRunData* record = RecordToPlay();
    if (!record || IsDialogRunning()) return;
    // Comes before the branch below, so the record holds the chosen settings whether the cheat
    // sheets or this menu start the game.
    LoadPropertySettings();
    PersistenceManager* persistence = PersistenceManager::Instance();
    const Profile* profile = persistence ? persistence->CurrentProfile() : nullptr;
    // The cheat sheets start the game themselves; until they exist the game starts here.
    if (profile && !HasSeenTutorial(*profile, record->GameModeNumber()) &&
        MainMenuManager::HasView(MenuType::CheatSheetsView)) {
        // Set before the menu changes, so the flag is already in place when the cheat sheets open.
        CheatSheetManager::ShowStartButton = true;
        ChangeMenu(MenuType::CheatSheetsView);
        return;
    }
    if (GameManager* manager = GameManager::Instance()) manager->SetMenuToOpenInMainMenu(MenuType::PracticeView);
    // Build normally supplies the transition manager; otherwise one is looked up on this object,
    // and added as a last resort.
    if (!transManager) transManager = gameObject()->GetComponent<TransitionManager>();
    if (!transManager) transManager = gameObject()->AddComponent<TransitionManager>();
    transManager->TransitionToNewScene(GameSceneToStart(*record), true);
}

Engine::GameObject* DifficultySelectMenu::BuildOptionRow(Engine::Transform* parent) {
    Engine::GameObject* row = Engine::Ui::CreateObject(parent, "OptionRow");
    row->SetTag(kPropertyTag);
    Engine::RectOf(row)->sizeDelta = {620.0f, 150.0f};
    auto* element = row->AddComponent<Engine::LayoutElement>();
    element->preferredWidth = 620.0f;
    element->preferredHeight = 150.0f;
    Engine::Text* title =
        Engine::Ui::CreateText(row->transform(), "Title", "", MenuWidgets::kBodySize, Engine::TextAnchor::MiddleLeft);
    title->bold = true;
    // The title's 56 and the dropdown's 72 with its margin of 8 leave a gap of 14 in the row's
    // height of 150.
    Engine::RectOf(title->gameObject())->Place({0.0f, 0.0f}, {0.0f, 0.0f}, {620.0f, 56.0f}, {0.0f, 0.0f});
    // The option's display name, which the row is matched by; not shown.
    Engine::Text* name = Engine::Ui::CreateText(row->transform(), "DisplayName", "", 8.0f);
    // Still found when inactive, because InitializeDropdowns includes inactive children in its
    // search. It has to be created after the title to be the second text.
    name->gameObject()->SetActive(false);
    Engine::Dropdown* dropdown = MenuWidgets::CreateMenuDropdown(row->transform(), "Dropdown", 620.0f);
    Engine::RectOf(dropdown->gameObject())->Place({0.0f, 1.0f}, {0.0f, -8.0f}, {620.0f, 72.0f}, {0.0f, 1.0f});
    return row;
}

Engine::GameObject* DifficultySelectMenu::Build(Engine::Transform* parent) {
    Engine::Image* frame = MenuWidgets::CreateMenuPanel(parent, "DifficultySelectView", 1460.0f, 900.0f);
    Engine::GameObject* view = frame->gameObject();
    Engine::Text* title =
        MenuWidgets::CreateLabel(view->transform(), "Title", "difficultySelectMenu_Title", MenuWidgets::kTitleSize);
    title->bold = true;
    Engine::RectOf(title->gameObject())->sizeDelta = {1300.0f, 90.0f};

    Engine::GameObject* columns = Engine::Ui::CreateObject(view->transform(), "Columns");
    Engine::RectOf(columns)->sizeDelta = {1340.0f, 560.0f};
    Engine::GameObject* settings = Engine::Ui::CreateObject(columns->transform(), "Settings");
    Engine::RectOf(settings)->Place({0.0f, 0.0f}, {0.0f, 0.0f}, {640.0f, 560.0f}, {0.0f, 0.0f});
    // Three option rows of 150 with two gaps of 16 take 482 of the 560 available.
    VerticalStack(settings, 16.0f);
    Engine::GameObject* scores = Engine::Ui::CreateObject(columns->transform(), "Scores");
    // Anchored to the right edge: 640 for the settings and 600 for the scores leave 100 free
    // between them in the width of 1340.
    Engine::RectOf(scores)->Place({1.0f, 0.0f}, {0.0f, 0.0f}, {600.0f, 560.0f}, {1.0f, 0.0f});
    VerticalStack(scores, 8.0f);
    Engine::Text* scoresTitle = MenuWidgets::CreateLabel(scores->transform(), "ScoresTitle",
                                                         "difficultySelectMenu_HighScores", MenuWidgets::kBodySize);
    scoresTitle->bold = true;
    Engine::RectOf(scoresTitle->gameObject())->sizeDelta = {560.0f, 60.0f};
    Engine::GameObject* scoreRows = Engine::Ui::CreateObject(scores->transform(), "ScoreRows");
    Engine::RectOf(scoreRows)->sizeDelta = {560.0f, 480.0f};
    VerticalStack(scoreRows, 6.0f);
    // Shares its parent with the score rows, so UpdateHighscore hides it as soon as there are rows
    // to take its place.
    Engine::Text* noScores = MenuWidgets::CreateLabel(scoreRows->transform(), "NoScoresText",
                                                      "difficultySelectMenu_NoScores", MenuWidgets::kBodySize);
    Engine::RectOf(noScores->gameObject())->sizeDelta = {560.0f, 140.0f};
    noScores->color.a = 0.75f;

    Engine::GameObject* buttons = Engine::Ui::CreateObject(view->transform(), "Buttons");
    Engine::RectOf(buttons)->sizeDelta = {1300.0f, MenuWidgets::kButtonHeight};
    auto* layout = buttons->AddComponent<Engine::HorizontalLayoutGroup>();
    layout->spacing = 40.0f;
    layout->childAlignment = Engine::TextAnchor::MiddleCenter;
    layout->childControlWidth = false;
    layout->childControlHeight = false;
    layout->childForceExpandWidth = false;
    layout->childForceExpandHeight = false;
    // The buttons hold a handle to the view and look the menu up on each click: the component
    // doesn't exist yet at this point, and the view may be gone by the time of a click.
    const Engine::Handle<Engine::GameObject> handle(view);
    Engine::Button* back = MenuWidgets::CreateMenuButton(buttons->transform(), "BackButton", "standard_Back", 420.0f);
    back->onClick.AddListener([handle] {
        if (handle) {
            if (auto* menu = handle->GetComponent<DifficultySelectMenu>()) menu->BackToPreviousMenu();
        }
    });
    Engine::Button* start =
        MenuWidgets::CreateMenuButton(buttons->transform(), "StartButton", "difficultySelectMenu_Start", 420.0f);
    start->onClick.AddListener([handle] {
        if (handle) {
            if (auto* menu = handle->GetComponent<DifficultySelectMenu>()) menu->StartGame();
        }
    });

    view->AddComponent<TransitionManager>();
    // Last, once the panel is complete; showing it again once its fields are set builds the rows.
    auto* menu = view->AddComponent<DifficultySelectMenu>();
    menu->startButton = start;
    menu->settingsParent = settings;
    menu->showHighscoreContent = scoreRows;
    menu->noScoresText = noScores->gameObject();
    menu->transManager = view->GetComponent<TransitionManager>();
    menu->OnShown();
    return view;
}

}  // namespace Spatium
