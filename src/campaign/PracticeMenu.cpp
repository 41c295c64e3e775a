/*
 * Builds the list of playable games and starts them by handing a fresh run record to GameManager
 * and changing to the next view. Build makes the panels from a table and adds the menu component
 * last; button clicks look that component up and call its play, level or cheat sheet method. When
 * the view is shown, OpenRoutine restores the panel left before and shows the welcome on a
 * profile's first visit. MenuUpdate keeps the remembered panel index that OpenRoutine reads.
 */
#include "campaign/PracticeMenu.h"

#include <algorithm>
#include <vector>

#include "campaign/CheatSheetManager.h"
#include "campaign/ShowGameOptionsMenu.h"
#include "core/persistence/PersistenceManager.h"
#include "core/rundata/GM2RunData.h"
#include "core/rundata/PinataRunData.h"
#include "core/rundata/ShellGameRunData.h"
#include "core/rundata/SubmarineGameRunData.h"
#include "core/rundata/UfoRunData.h"
#include "core/startup/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "games/dart/DartPicture.h"
#include "games/pinata/PinataPicture.h"
#include "games/shell/ShellPicture.h"
#include "games/submarine/SubmarinePicture.h"
#include "games/ufo/UfoPicture.h"
#include "ui/menus/MainMenuManager.h"
#include "ui/menus/MenuWidgets.h"

namespace Spatium {

// The marker is stored among the profile's completed levels. It is added and saved once; a later
// call finds it and writes nothing, and without a profile nothing happens.
void RecordPracticeFirstVisit(PersistenceManager& persistence) {
    Profile* profile = persistence.CurrentProfile();
    if (!profile) return;
    auto& levels = profile->CompletedLevels();
    if (std::find(levels.begin(), levels.end(), kPracticeVisitedMarker) != levels.end()) return;
    levels.push_back(kPracticeVisitedMarker);
    persistence.SaveCurrentProfile();
}

void PracticeMenu::Play(std::shared_ptr<BaseRunData> record) {
    // Has to come before the record is moved into the manager, as the pointer is empty afterwards.
    // The manager needs the record before the menu changes, because the next view works on the
    // loaded one.
    record->SetIsAdaptivityEnabled(true);
    if (GameManager* manager = GameManager::Instance()) manager->SetRunDataToLoad(std::move(record));
    ChangeMenu(MenuType::DifficultySelectView);
}

// Loads the record as Play does but leaves its adaptivity setting as the record was created.
void PracticeMenu::ShowCheatSheets(std::shared_ptr<BaseRunData> record) {
    if (GameManager* manager = GameManager::Instance()) manager->SetRunDataToLoad(std::move(record));
    // Set ahead of the menu change, so the value is in place by the time the cheat sheets come up.
    CheatSheetManager::ShowStartButton = false;
    ChangeMenu(MenuType::CheatSheetsView);
}

void PracticeMenu::PlayPinataGame() { Play(std::make_shared<PinataRunData>()); }
void PracticeMenu::PlayShellGame() { Play(std::make_shared<ShellGameRunData>()); }
void PracticeMenu::Play2DMode02() { Play(std::make_shared<GM2RunData>()); }
void PracticeMenu::PlaySubmarineGame() { Play(std::make_shared<SubmarineGameRunData>()); }
// Same preparation as Play, with the level list put in between. That list picks its folder by this
// record's axis set and writes the chosen path into it, so the record must be loaded first.
void PracticeMenu::ChooseSubmarineLevel() {
    auto record = std::make_shared<SubmarineGameRunData>();
    record->SetIsAdaptivityEnabled(true);
    if (GameManager* manager = GameManager::Instance()) manager->SetRunDataToLoad(std::move(record));
    ChangeMenu(MenuType::LevelSelectView);
}
void PracticeMenu::PlayUfoGame() { Play(std::make_shared<UfoRunData>()); }
void PracticeMenu::ShowPinataCheatSheets() { ShowCheatSheets(std::make_shared<PinataRunData>()); }
void PracticeMenu::ShowShellCheatSheets() { ShowCheatSheets(std::make_shared<ShellGameRunData>()); }
void PracticeMenu::ShowDartCheatSheets() { ShowCheatSheets(std::make_shared<GM2RunData>()); }
void PracticeMenu::ShowSubmarineCheatSheets() { ShowCheatSheets(std::make_shared<SubmarineGameRunData>()); }
void PracticeMenu::ShowUfoCheatSheets() { ShowCheatSheets(std::make_shared<UfoRunData>()); }

void PracticeMenu::BackToPreviousMenu() {
    // While a dialog is running, going back is ignored and the remembered panel is kept.
    if (IsDialogRunning()) return;
    // -1 is no valid child index, so the next OpenRoutine falls back to the first panel.
    onEnableCurrentlySelectedObject = -1;
    Menu::BackToPreviousMenu();
}

ShowGameOptionsMenu* PracticeMenu::DartPanel() const { return Panel("DartPanel"); }

// Looks the panel up by its object name, the one given in Build's table. The result is null if
// there is no such object or it carries no ShowGameOptionsMenu.
ShowGameOptionsMenu* PracticeMenu::Panel(const std::string& name) const {
    Engine::GameObject* panel = Engine::GameObject::Find(name);
    return panel ? panel->GetComponent<ShowGameOptionsMenu>() : nullptr;
}

void PracticeMenu::OnShown() {
    gameManager_ = GameManager::Instance();
    StartRoutine(OpenRoutine());
}

void PracticeMenu::MenuUpdate() {
    Engine::EventSystem* events = Engine::EventSystem::current();
    Engine::GameObject* selected = events ? events->currentSelectedGameObject() : nullptr;
    // Only the panels carry this tag. Moving on to a button inside a panel therefore leaves the
    // index of that panel remembered.
    if (selected && selected->CompareTag(kInitiallySelectableTag)) {
        // The sibling index is the panel's place in the list content, which OpenRoutine hands back
        // to GetChild.
        onEnableCurrentlySelectedObject = selected->transform()->GetSiblingIndex();
    }
}

Engine::Routine PracticeMenu::OpenRoutine() {
    // Build assigns nodesParent only after the component has been added, so the routine waits a
    // frame before it reads the field.
    co_await Engine::NextFrame{};
    const std::int32_t remembered = onEnableCurrentlySelectedObject;
    Engine::GameObject* node = nullptr;
    if (nodesParent && nodesParent->transform()->childCount() > 0) {
        // With the five panels of Build, a remembered 3 selects the submarine panel, while -1 or 5
        // is out of range and selects child 0.
        const bool valid = remembered >= 0 && static_cast<std::size_t>(remembered) < nodesParent->transform()->childCount();
        node = nodesParent->transform()->GetChild(valid ? static_cast<std::size_t>(remembered) : 0)->gameObject();
    }
    // A remembered 0 skips this step: the first panel is still selected below, but not brought
    // into focus here.
    if (node && remembered > 0) {
        if (auto* panel = node->GetComponent<ShowGameOptionsMenu>()) panel->StartRoutine(panel->GetIntoFocus(true));
    }
    // Keyboard and controller players start on the panel they left (on its play button while it is
    // open), or on the first one, whatever was selected on the screen before (that button is
    // hidden now).
    Engine::EventSystem* events = Engine::EventSystem::current();
    if (node && events) {
        Engine::GameObject* target = node;
        auto* panel = node->GetComponent<ShowGameOptionsMenu>();
        if (panel && panel->IsOpen() && panel->startButton && panel->startButton->IsUsable()) {
            target = panel->startButton->gameObject();
        }
        events->SetSelectedGameObject(target);
    }
    PersistenceManager* persistence = PersistenceManager::Instance();
    // Any entry in the completed levels suppresses the welcome, be it a finished level or the
    // marker of an earlier visit. Without a profile there is nowhere to record the visit, so no
    // popup is shown either.
    if (!persistence || !persistence->CurrentProfile() || !persistence->CurrentProfile()->CompletedLevels().empty()) {
        co_return;
    }
    // Recorded before the popup, so the welcome shows once per profile.
    RecordPracticeFirstVisit(*persistence);
    Engine::GameObject* canvas = CreateBaseCanvas();
    CreateOneOptionPopup(canvas->transform(), "arcadeFirstWarning_Title", "arcadeFirstWarning_Subtitle");
    ShowConfirmationDialog(canvas, {}, {});
}

namespace {

// One entry of Build's table. The actions are member function pointers because the menu they will
// run on does not exist yet while the panels are built.
struct GamePanel {
    const char* name;
    const char* titleKey;
    const char* descriptionKey;
    // A picture of the game, drawn from its scene.
    std::shared_ptr<Engine::Texture2D> (*picture)(int size);
    void (PracticeMenu::*play)();
    void (PracticeMenu::*cheatSheets)();
    // Games with hand-made levels: the level list, before the difficulty selection.
    void (PracticeMenu::*levels)() = nullptr;
};

// Only games that can be played have a panel.
constexpr float kPanelHeight = 300.0f;
// Pixels of a game's picture: sharp on the 252-unit preview at 1080p.
constexpr int kPictureSize = 256;

// Adds one game's panel in its closed state. The view is passed as an object handle, since the
// PracticeMenu is added to it only after all panels are done.
void AddGamePanel(Engine::Transform* parent, Engine::ScrollRect* scroll, const GamePanel& game,
                  const Engine::Handle<Engine::GameObject>& view) {
    const auto& style = Engine::Ui::DefaultStyle();
    Engine::Image* background = Engine::Ui::CreatePanel(parent, game.name, {0.85f, 0.88f, 0.93f, 1.0f});
    Engine::GameObject* panelObject = background->gameObject();
    // MenuUpdate recognises a panel by this tag; without it the selection would not be remembered.
    panelObject->SetTag(PracticeMenu::kInitiallySelectableTag);
    Engine::RectOf(panelObject)->sizeDelta = {1300.0f, kPanelHeight};
    auto* element = panelObject->AddComponent<Engine::LayoutElement>();
    element->preferredHeight = kPanelHeight;
    // The whole panel is a button of its own, apart from those in its row: clicking it brings the
    // panel into focus, and ChainPanelsForKeys finds panels by it.
    Engine::Button* own = panelObject->AddComponent<Engine::Button>();
    own->targetGraphic = background;
    Engine::Ui::ApplyStyleTints(own);  // a selected panel shows as clearly as a selected button

    // Dimmed while the panel is closed, in full colour when open.
    Engine::Image* preview = Engine::Ui::CreatePanel(panelObject->transform(), "Preview", {0.62f, 0.64f, 0.68f, 1.0f});
    // The picture takes no pointer hits, so the panel behind it receives them.
    preview->raycastTarget = false;
    Engine::RectOf(preview->gameObject())->Place({0.0f, 0.5f}, {24.0f, 0.0f}, {252.0f, 252.0f});
    Engine::Text* title = MenuWidgets::CreateLabel(panelObject->transform(), "GameName", game.titleKey,
                                                   MenuWidgets::kTitleSize, Engine::TextAnchor::MiddleLeft);
    title->bold = true;
    Engine::RectOf(title->gameObject())->Place({0.0f, 0.0f}, {310.0f, 20.0f}, {900.0f, 80.0f}, {0.0f, 0.0f});

    Engine::GameObject* details = Engine::Ui::CreateObject(panelObject->transform(), "Details");
    // The title starts at 20 and is 80 high, so the details begin at 100 below it. The left edge
    // of 310 clears the preview, which ends at 24 + 252 = 276.
    Engine::RectOf(details)->Stretch(310.0f, 100.0f, 24.0f, 16.0f);
    Engine::Text* description = MenuWidgets::CreateLabel(details->transform(), "Description", game.descriptionKey,
                                                         MenuWidgets::kBodySize, Engine::TextAnchor::UpperLeft);
    description->color = style.text;
    // Leaves the height of the button row plus a gap of 8 free at the bottom, so the text does not
    // run into the buttons.
    Engine::RectOf(description->gameObject())->Stretch(0.0f, 0.0f, 0.0f, MenuWidgets::kButtonHeight + 8.0f);
    Engine::GameObject* row = Engine::Ui::CreateObject(details->transform(), "Buttons");
    Engine::RectOf(row)->Place({0.0f, 1.0f}, {0.0f, 0.0f}, {960.0f, MenuWidgets::kButtonHeight}, {0.0f, 1.0f});
    auto* layout = row->AddComponent<Engine::HorizontalLayoutGroup>();
    layout->spacing = 24.0f;
    layout->childAlignment = Engine::TextAnchor::MiddleLeft;
    // The layout only places the buttons; with control and expansion off they keep the size they
    // were created with.
    layout->childControlWidth = false;
    layout->childControlHeight = false;
    layout->childForceExpandWidth = false;
    layout->childForceExpandHeight = false;

    auto menuOf = [](const Engine::Handle<Engine::GameObject>& object) {
        return object ? object->GetComponent<PracticeMenu>() : nullptr;
    };
    Engine::Button* play = MenuWidgets::CreateMenuButton(row->transform(), "PlayButton", "practiceMenu_Play", 360.0f);
    // Copied out of the table entry, because the table is local to Build and is gone by the time a
    // click arrives.
    const auto playAction = game.play;
    play->onClick.AddListener([view, menuOf, playAction] {
        if (PracticeMenu* menu = menuOf(view)) (menu->*playAction)();
    });
    // Needs both a level action, which entries without one leave null, and a registered view, so
    // the button does not lead to a view that is not there.
    if (game.levels && MainMenuManager::HasView(MenuType::LevelSelectView)) {
        Engine::Button* levels =
            MenuWidgets::CreateMenuButton(row->transform(), "LevelsButton", "practiceMenu_Levels", 360.0f);
        const auto levelsAction = game.levels;
        levels->onClick.AddListener([view, menuOf, levelsAction] {
            if (PracticeMenu* menu = menuOf(view)) (menu->*levelsAction)();
        });
    }
    if (MainMenuManager::HasView(MenuType::CheatSheetsView)) {
        Engine::Button* sheets =
            MenuWidgets::CreateMenuButton(row->transform(), "CheatSheetsButton", "practiceMenu_CheatSheets", 360.0f);
        const auto sheetsAction = game.cheatSheets;
        sheets->onClick.AddListener([view, menuOf, sheetsAction] {
            if (PracticeMenu* menu = menuOf(view)) (menu->*sheetsAction)();
        });
    }

    auto* panel = panelObject->AddComponent<ShowGameOptionsMenu>();
    panel->startButton = play;
    panel->details = details;
    panel->preview = preview;
    panel->scrollRect = scroll;
    panel->coloredPreview = glm::vec4(1.0f);
    panel->previewPicture = game.picture(kPictureSize);
    // The preview gets only what GlTexture returns, not the shared pointer, so the picture is kept
    // in the panel for as long as it is drawn.
    preview->texture = panel->previewPicture->GlTexture();
    // The panel starts closed, which is why later searches for its buttons have to include
    // inactive objects.
    details->SetActive(false);
    Engine::Handle<ShowGameOptionsMenu> handle(panel);
    own->onClick.AddListener([handle] {
        if (handle) handle->HighlightThisPanel();
    });
}

// The arrows walk the list in order: by position alone, the back button under the list is nearer
// than the next panel, which lies below the list's edge, so the later games could not be reached.
// Inside an open panel left and right move along its buttons, up and down leave it.
void ChainPanelsForKeys(Engine::GameObject& content, Engine::Button& back) {
    std::vector<Engine::Selectable*> panels;
    for (Engine::Transform* child : content.transform()->children()) {
        // Only direct children with a button of their own count as panels; their order in the
        // content is the order of the walk.
        if (auto* panel = child->gameObject()->GetComponent<Engine::Button>()) panels.push_back(panel);
    }
    if (panels.empty()) return;
    const auto explicitWays = [](Engine::Selectable* up, Engine::Selectable* down) {
        Engine::Navigation ways;
        ways.mode = Engine::NavigationMode::Explicit;
        ways.selectOnUp = up;
        ways.selectOnDown = down;
        return ways;
    };
    for (std::size_t i = 0; i < panels.size(); ++i) {
        // Of five panels, the first has nothing above it and leads down to the second, and the
        // last leads down to the back button.
        Engine::Selectable* above = i > 0 ? panels[i - 1] : nullptr;
        Engine::Selectable* below = i + 1 < panels.size() ? panels[i + 1] : &back;
        panels[i]->navigation = explicitWays(above, below);
        // Up from a button of the open panel reaches the panel, which is not selectable while
        // open, and so the one above it.
        std::vector<Engine::Button*> row = panels[i]->gameObject()->GetComponentsInChildren<Engine::Button>(true);
        // The search also returns the button on the panel itself, which must not become part of
        // its own row.
        std::erase(row, panels[i]);
        for (std::size_t j = 0; j < row.size(); ++j) {
            // In a row of play, levels and cheat sheets, play leads right to levels, levels leads
            // both ways, and cheat sheets leads left only. Down leaves the row for the next panel,
            // or for the back button from the last one.
            Engine::Navigation ways = explicitWays(panels[i], below);
            if (j > 0) ways.selectOnLeft = row[j - 1];
            if (j + 1 < row.size()) ways.selectOnRight = row[j + 1];
            row[j]->navigation = ways;
        }
    }
    // Completes the chain: up from the back button returns to the last panel, and nothing lies
    // below it.
    back.navigation = explicitWays(panels.back(), nullptr);
}

}  // namespace

// The order of the steps matters: the panels come first, then the back button, then the key chain
// that needs both, and the menu component last.
Engine::GameObject* PracticeMenu::Build(Engine::Transform* parent) {
    Engine::Image* frame = MenuWidgets::CreateMenuPanel(parent, "PracticeView", 1460.0f, 900.0f);
    Engine::GameObject* view = frame->gameObject();
    Engine::Text* title =
        MenuWidgets::CreateLabel(view->transform(), "Title", "practiceMenu_Title", MenuWidgets::kTitleSize);
    title->bold = true;
    Engine::RectOf(title->gameObject())->sizeDelta = {1300.0f, 90.0f};

    Engine::ScrollRect* scroll = Engine::Ui::CreateScrollView(view->transform(), "GameList");
    Engine::RectOf(scroll->gameObject())->sizeDelta = {1360.0f, 560.0f};
    Engine::GameObject* content = scroll->content->gameObject();
    if (auto* layout = content->GetComponent<Engine::VerticalLayoutGroup>()) layout->spacing = 20.0f;

    const Engine::Handle<Engine::GameObject> handle(view);
    // The order here is the order on screen and so also the index that MenuUpdate remembers.
    // Entries that stop after the cheat sheet action keep the null default for levels and get no
    // level button.
    const GamePanel games[] = {
        {"DartPanel", "practiceMenu_DartGame", "practiceMenu_DartGame_Description", &RenderDartPicture,
         &PracticeMenu::Play2DMode02, &PracticeMenu::ShowDartCheatSheets},
        {"PinataPanel", "practiceMenu_PinataGame", "practiceMenu_PinataGame_Description", &RenderPinataPicture,
         &PracticeMenu::PlayPinataGame, &PracticeMenu::ShowPinataCheatSheets},
        {"ShellPanel", "practiceMenu_ShellGame", "practiceMenu_ShellGame_Description", &RenderShellPicture,
         &PracticeMenu::PlayShellGame, &PracticeMenu::ShowShellCheatSheets},
        {"SubmarinePanel", "practiceMenu_SubmarineGame", "practiceMenu_SubmarineGame_Description",
         &RenderSubmarinePicture, &PracticeMenu::PlaySubmarineGame, &PracticeMenu::ShowSubmarineCheatSheets,
         &PracticeMenu::ChooseSubmarineLevel},
        {"UfoPanel", "practiceMenu_UfoGame", "practiceMenu_UfoGame_Description", &RenderUfoPicture,
         &PracticeMenu::PlayUfoGame, &PracticeMenu::ShowUfoCheatSheets},
    };
    for (const GamePanel& game : games) AddGamePanel(content->transform(), scroll, game, handle);

    Engine::Button* back = MenuWidgets::CreateMenuButton(view->transform(), "BackButton", "standard_Back", 420.0f);
    back->onClick.AddListener([handle] {
        if (handle) {
            if (auto* menu = handle->GetComponent<PracticeMenu>()) menu->BackToPreviousMenu();
        }
    });
    // Has to follow the loop above, since the chain covers just the panels present in the content
    // at this moment.
    ChainPanelsForKeys(*content, *back);

    // Last, once the panel is complete: the menu acts when it is shown.
    PracticeMenu* menu = view->AddComponent<PracticeMenu>();
    menu->nodesParent = content;
    return view;
}

}  // namespace Spatium
