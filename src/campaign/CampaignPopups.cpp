/*
 * Builds the popup windows of the campaign map and carries them from opening to destruction. The
 * two Create functions build the widgets, add the component and fill its fields; Start then relies
 * on those fields, registers the popup as the open one and takes the selection. The back button,
 * input outside the window and the map's back event all end in ClosePopup, which informs the node,
 * returns the selection to it and destroys the popup. From the preview, a start leads either to
 * the cheat sheets first or straight to the game scene.
 */
#include "campaign/CampaignPopups.h"

#include "campaign/CampaignMenu.h"
#include "campaign/CheatSheetManager.h"
#include "campaign/GameSceneToStart.h"
#include "core/persistence/LevelStatus.h"
#include "core/persistence/PersistenceManager.h"
#include "core/rundata/BaseRunData.h"
#include "core/startup/GameManager.h"
#include "core/startup/TransitionManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/InputManager.h"
#include "engine/input/KeyCode.h"
#include "engine/ui/Button.h"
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

// Compared with a record's GameModeNumber() to pick the goal row that shows no score.
constexpr std::int32_t kSubmarine = 1;

// The one handle shared by all popups, created on first use. It is returned by reference so that
// Start can set it and OnDestroy can clear it.
Engine::Handle<CampaignPopup>& OpenHandle() {
    static Engine::Handle<CampaignPopup> open;
    return open;
}

// A full-screen catcher (clicks beside the window close it instead of reaching the map) with the
// window in its middle; both under the main menu's manager, above the map.
Engine::GameObject* CreatePopupWindow(const std::string& name, float height, Engine::GameObject*& window) {
    // The catcher is returned and carries the popup component, so destroying it removes the window
    // too. The window comes back through the reference parameter because Update needs its
    // rectangle to tell inside from outside.
    MainMenuManager* manager = MainMenuManager::Instance();
    Engine::Transform* parent = manager ? manager->transform() : nullptr;
    Engine::Image* catcher = Engine::Ui::CreatePanel(parent, name, {0.0f, 0.0f, 0.0f, 0.35f});
    catcher->cornerRadius = 0.0f;
    Engine::RectOf(catcher->gameObject())->Stretch();
    Engine::Image* panel = MenuWidgets::CreateMenuPanel(catcher->transform(), "Window", 900.0f, height);
    panel->color.a = 1.0f;  // the map's labels must not show through
    window = panel->gameObject();
    return catcher->gameObject();
}

// Up and down between the shown buttons only: never onto the map behind, never onto a hidden one.
void ChainButtons(const std::vector<Engine::Button*>& buttons) {
    // Reads the active state as it is now, so buttons must be shown or hidden before this runs.
    // With the play button hidden, the chain is sheets and back, and nothing lies above sheets.
    std::vector<Engine::Button*> shown;
    for (Engine::Button* b : buttons) {
        if (b && b->gameObject()->activeSelf()) shown.push_back(b);
    }
    for (std::size_t i = 0; i < shown.size(); ++i) {
        shown[i]->navigation.mode = Engine::NavigationMode::Explicit;
        shown[i]->navigation.selectOnUp = i > 0 ? shown[i - 1] : nullptr;
        // Written as i + 1 < size because size - 1 would wrap around for an empty list. The ends
        // are not joined: the last button leads nowhere downwards.
        shown[i]->navigation.selectOnDown = i + 1 < shown.size() ? shown[i + 1] : nullptr;
    }
}

// The listener holds a handle, so a click that arrives after the popup is gone does nothing. The
// call through the member pointer is virtual: given CampaignPopup::ClosePopup, a TutorialPopup
// still runs its own override.
template <typename Popup>
void OnClick(Engine::Button* button, Popup* popup, void (Popup::*action)()) {
    Engine::Handle<Popup> handle(popup);
    button->onClick.AddListener([handle, action] {
        if (handle) (handle.Get()->*action)();
    });
}

}  // namespace

CampaignPopup* CampaignPopup::Open() { return OpenHandle().Get(); }

void CampaignPopup::Start() {
    // A newer popup simply takes over the handle; the older one notices in OnDestroy that it is no
    // longer the registered one.
    OpenHandle() = this;
    openedFrame_ = Engine::Time::frameCount();
    if (firstSelectedButton) firstSelectedButton->Select();
    Engine::Handle<CampaignPopup> self(this);
    onBack_ = CampaignMenu::OnBackToPreviousMenu.Subscribe([self] {
        if (self) self->ClosePopup();
    });
}

void CampaignPopup::Update() {
    if (closed_) return;
    // Destroyed directly instead of through ClosePopup, which would raise the close events and,
    // for a TutorialPopup, complete the tutorial although nobody confirmed it.
    if (!associatedNode) {  // the map went away under the popup
        closed_ = true;
        Engine::GameObject::Destroy(gameObject());
        return;
    }
    // The press that opened the popup is not one beside it.
    if (Engine::Time::frameCount() <= openedFrame_ + 1) return;
    // Opened in frame 100, the popup ignores input in frames 100 and 101 and starts looking in
    // frame 102.
    const auto& input = Engine::InputManager::Instance();
    bool outside = false;
    const Engine::Rect rect = window ? Engine::RectOf(window.Get())->ScreenRect() : Engine::Rect{};
    if (input.GetKeyDown(Engine::Keys::Mouse0) || input.mouseScrollDelta() != glm::vec2(0.0f)) {
        outside = !rect.Contains(input.mousePosition());
    }
    // Touches can only add a reason to close. One finger landing outside is enough, even if
    // another lands inside in the same frame.
    for (const Engine::Touch& touch : input.touches()) {
        if (touch.phase == Engine::TouchPhase::Began && !rect.Contains(touch.position)) outside = true;
    }
    if (outside) ClosePopup();
}

void CampaignPopup::ClosePopup() {
    if (closed_) return;
    // Set before the events are raised, so a listener that calls ClosePopup again returns at once
    // instead of raising them a second time.
    closed_ = true;
    OnClosePopup.Raise();
    if (Node* node = associatedNode.Get()) {
        node->OnClosePopup.Raise();
        // Redraws the node after the popup may have changed its status, as the tutorial popup does
        // just before it gets here.
        node->UpdateAvailabilityDisplay();
        // The map can already be hidden, for instance when the cheat sheets have replaced it; the
        // selection must then not jump back to a node nobody sees.
        if (node->gameObject()->activeInHierarchy()) {
            if (Engine::EventSystem* events = Engine::EventSystem::current()) events->SetSelectedGameObject(node->gameObject());
        }
    }
    Engine::GameObject::Destroy(gameObject());
}

void CampaignPopup::OnDestroy() {
    onBack_.Reset();
    // Clears the handle only if it still names this popup; otherwise a newer popup would be
    // forgotten.
    if (OpenHandle().Get() == this) OpenHandle().Reset();
}

// The level is added before the base class closes the popup, because that step redraws the node
// and must find it completed. The lines are recoloured last, for the same reason. Without a
// current profile nothing is stored, but the popup still closes.
void TutorialPopup::ClosePopup() {
    if (PersistenceManager* persistence = PersistenceManager::Instance(); persistence && persistence->CurrentProfile()) {
        persistence->AddCompletedLevel(kTutorialNodeId);
    }
    CampaignPopup::ClosePopup();
    if (CampaignMenu* menu = CampaignMenu::Current()) menu->FixLineColorsAfterTutorial();
}

// Does nothing for a node without a record or without a playable game, so the checks hold even if
// the button is triggered while hidden.
void CampaignPreviewPopup::StartGame() {
    Node* node = associatedNode.Get();
    if (!node || !node->runDataToLoad || !node->GameAvailable()) return;
    const std::shared_ptr<BaseRunData> record = node->runDataToLoad;
    PersistenceManager* persistence = PersistenceManager::Instance();
    const Profile* profile = persistence ? persistence->CurrentProfile() : nullptr;
    // The first start of a game goes through its cheat sheets, whose own start button then
    // continues to the scene. Without a profile, or without a registered cheat sheet view, the
    // game starts directly.
    if (profile && !HasSeenTutorial(*profile, record->GameModeNumber()) && MainMenuManager::HasView(MenuType::CheatSheetsView)) {
        ShowCheatSheets(true);
        return;
    }
    if (GameManager* manager = GameManager::Instance()) {
        // The record and the menu to come back to must be handed over before the transition
        // begins.
        manager->SetRunDataToLoad(record);
        manager->SetMenuToOpenInMainMenu(MenuType::CampaignView);
    }
    CampaignMenu* menu = CampaignMenu::Current();
    TransitionManager* transition = menu ? menu->gameObject()->GetComponent<TransitionManager>() : nullptr;
    if (transition) transition->TransitionToNewScene(GameSceneToStart(*record), true);
}

// The flag and the record are set before the menu changes, because the cheat sheets read both when
// they open. The popup closes last; it hangs under the main menu's manager, not under the map, and
// would not vanish with it.
void CampaignPreviewPopup::ShowCheatSheets(bool showStartButton) {
    CheatSheetManager::ShowStartButton = showStartButton;
    Node* node = associatedNode.Get();
    if (GameManager* manager = GameManager::Instance(); manager && node) manager->SetRunDataToLoad(node->runDataToLoad);
    if (CampaignMenu* menu = CampaignMenu::Current()) menu->ChangeMenu(MenuType::CheatSheetsView);
    ClosePopup();
}

// The node must have a record, since it is dereferenced at once; the tutorial and congratulation
// nodes have none and use CreateTutorialPopup.
CampaignPreviewPopup* CreatePreviewPopup(Node& node) {
    const BaseRunData& record = *node.runDataToLoad;
    Engine::GameObject* window = nullptr;
    Engine::GameObject* root = CreatePopupWindow("CampaignPreviewPopup", 620.0f, window);
    Engine::Transform* at = window->transform();
    Engine::Text* game = Engine::Ui::CreateText(at, "MiniGameDescription", record.GameModeName() + "\n" + record.AxisTypeDescription(),
                                                MenuWidgets::kTitleSize, Engine::TextAnchor::MiddleCenter);
    game->bold = true;
    Engine::RectOf(game->gameObject())->sizeDelta = {820.0f, 150.0f};

    Engine::GameObject* goal = Engine::Ui::CreateObject(at, "Goal");
    Engine::RectOf(goal)->sizeDelta = {820.0f, 70.0f};
    auto* row = goal->AddComponent<Engine::HorizontalLayoutGroup>();
    row->spacing = 16.0f;
    row->childAlignment = Engine::TextAnchor::MiddleCenter;
    // The row only places its children; their widths come from the sizes set below.
    row->childControlWidth = row->childControlHeight = false;
    row->childForceExpandWidth = row->childForceExpandHeight = false;
    // A filled green ring once the goal was reached, an empty one before.
    const bool completed = node.GetAvailability() == LevelStatus::completed;
    Engine::Image* indicator = Engine::Ui::CreatePanel(goal->transform(), "GoalIndicator",
                                                       completed ? glm::vec4(0.18f, 0.55f, 0.32f, 1.0f)
                                                                 : glm::vec4(0.42f, 0.44f, 0.48f, 1.0f));
    indicator->circle = true;
    if (!completed) indicator->outlineWidth = 5.0f;
    Engine::RectOf(indicator->gameObject())->sizeDelta = {44.0f, 44.0f};
    const bool submarine = record.GameModeNumber() == kSubmarine;
    Engine::Text* description = MenuWidgets::CreateLabel(goal->transform(), "GoalDescription",
                                                         submarine ? "scoreToReachSubmarine" : "scoreToReach");
    // The submarine text stands without a number and gets the wider field: 44 + 16 + 700 = 760 of
    // the 820 units. With a score the row needs 44 + 16 + 420 + 16 + 140 = 636.
    Engine::RectOf(description->gameObject())->sizeDelta = {submarine ? 700.0f : 420.0f, 60.0f};
    if (!submarine) {
        Engine::Text* score = Engine::Ui::CreateText(goal->transform(), "ScoreToReach", std::to_string(record.ScoreToReach()),
                                                     MenuWidgets::kBodySize, Engine::TextAnchor::MiddleLeft);
        score->bold = true;
        Engine::RectOf(score->gameObject())->sizeDelta = {140.0f, 60.0f};
    }
    Engine::Text* notAvailable = MenuWidgets::CreateLabel(at, "NotAvailable", "campaignMenu_NotAvailable");
    Engine::RectOf(notAvailable->gameObject())->sizeDelta = {820.0f, 60.0f};

    Engine::Button* play = MenuWidgets::CreateMenuButton(at, "PlayButton", "campaignMenu_Play");
    Engine::Button* sheets = MenuWidgets::CreateMenuButton(at, "CheatSheetsButton", "campaignMenu_CheatSheets");
    Engine::Button* back = MenuWidgets::CreateMenuButton(at, "BackButton", "standard_Back");
    const bool available = node.GameAvailable();
    play->gameObject()->SetActive(available);
    notAvailable->gameObject()->SetActive(!available);
    sheets->gameObject()->SetActive(MainMenuManager::HasView(MenuType::CheatSheetsView));
    ChainButtons({play, sheets, back});
    MenuWidgets::FitPanelHeight(window);

    auto* popup = root->AddComponent<CampaignPreviewPopup>();
    popup->window = window;
    popup->associatedNode = &node;
    // A hidden play button cannot take the selection, so back gets it.
    popup->firstSelectedButton = available ? play : back;
    OnClick(play, popup, &CampaignPreviewPopup::StartGame);
    Engine::Handle<CampaignPreviewPopup> handle(popup);
    // OnClick accepts only methods without parameters, hence the lambda. False opens the sheets
    // for reading, without a start button.
    sheets->onClick.AddListener([handle] {
        if (handle) handle->ShowCheatSheets(false);
    });
    // The cast makes the popup's type match the class of the member pointer, which the template
    // needs to deduce a single type.
    OnClick(back, static_cast<CampaignPopup*>(popup), &CampaignPopup::ClosePopup);
    return popup;
}

// The text keys are parameters, so one builder serves popups with different texts. Chaining the
// single button clears its up and down neighbours and keeps the selection off the map behind.
TutorialPopup* CreateTutorialPopup(Node& node, const char* titleKey, const char* textKey) {
    Engine::GameObject* window = nullptr;
    Engine::GameObject* root = CreatePopupWindow("TutorialPopup", 600.0f, window);
    Engine::Text* title = MenuWidgets::CreateLabel(window->transform(), "Title", titleKey, MenuWidgets::kTitleSize);
    title->bold = true;
    Engine::RectOf(title->gameObject())->sizeDelta = {820.0f, 90.0f};
    Engine::Text* text =
        MenuWidgets::CreateLabel(window->transform(), "Text", textKey, MenuWidgets::kBodySize, Engine::TextAnchor::UpperCenter);
    Engine::RectOf(text->gameObject())->sizeDelta = {820.0f, 330.0f};
    Engine::Button* ok = MenuWidgets::CreateMenuButton(window->transform(), "ConfirmButton", "standard_Confirm");
    ChainButtons({ok});
    MenuWidgets::FitPanelHeight(window);
    auto* popup = root->AddComponent<TutorialPopup>();
    popup->window = window;
    popup->associatedNode = &node;
    popup->firstSelectedButton = ok;
    OnClick(ok, static_cast<CampaignPopup*>(popup), &CampaignPopup::ClosePopup);
    return popup;
}

}  // namespace Spatium
