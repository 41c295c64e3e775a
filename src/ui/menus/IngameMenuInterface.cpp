// The in-game interface of every game scene, built in code.
#include "core/startup/LoadingScreen.h"
#include "core/startup/TransitionManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "ui/menus/IconBarManager.h"
#include "ui/menus/IngameMenuManager.h"
#include "ui/menus/MenuWidgets.h"

namespace Spatium {
namespace {

// The shade is more than a backdrop: its game object later becomes pauseMenu or gameOverMenu, so
// switching it off also hides the panel and the buttons parented under it.
Engine::Image* CreateScreen(Engine::Transform* parent, const char* name) {
    // A soft shade over the game with the menu panel in the middle.
    Engine::Image* shade = Engine::Ui::CreatePanel(parent, name, {0.02f, 0.04f, 0.08f, 0.55f});
    // Square corners and a rect stretched over the parent leave no strip of the game unshaded at
    // the edges of the screen.
    shade->cornerRadius = 0.0f;
    Engine::RectOf(shade->gameObject())->Stretch();
    return shade;
}

}  // namespace

// Works from the inside out: the widgets first, then the manager that receives handles to them,
// then the click listeners that need the manager. Panel templates should be registered before the
// call, because the Settings button is judged while the interface is built.
IngameMenuManager* CreateIngameMenuInterface() {
    RegisterLoadingScreenTemplate();
    Engine::GameObject* canvas = Engine::Ui::CreateCanvas("IngameMenuCanvas", 50);
    Engine::GameObject* managerObject = Engine::Ui::CreateObject(canvas->transform(), "IngameMenuManager");
    Engine::RectOf(managerObject)->Stretch();
    // Added before IngameMenuManager, whose Awake looks for a TransitionManager on its own object
    // when none has been assigned yet.
    auto* transition = managerObject->AddComponent<TransitionManager>();

    // Pause menu.
    Engine::Image* pauseShade = CreateScreen(managerObject->transform(), "PauseMenu");
    Engine::Image* pausePanel = MenuWidgets::CreateMenuPanel(pauseShade->transform(), "Panel", 700.0f, 720.0f);
    Engine::Text* pauseTitle = MenuWidgets::CreateLabel(pausePanel->transform(), "Title", "pause_Title",
                                                        MenuWidgets::kTitleSize);
    pauseTitle->bold = true;
    Engine::RectOf(pauseTitle->gameObject())->sizeDelta = {600.0f, 90.0f};
    Engine::Button* resume = MenuWidgets::CreateMenuButton(pausePanel->transform(), "Continue", "pause_Continue");
    Engine::Button* restart = MenuWidgets::CreateMenuButton(pausePanel->transform(), "Restart", "pause_Restart");
    Engine::Button* settings = MenuWidgets::CreateMenuButton(pausePanel->transform(), "Settings", "pause_Settings");
    Engine::Button* cheatSheets =
        MenuWidgets::CreateMenuButton(pausePanel->transform(), "CheatSheets", "pause_CheatSheets");
    Engine::Button* backPause = MenuWidgets::CreateMenuButton(pausePanel->transform(), "BackToMenu", "pause_BackToMenu");

    // Game-over screen.
    Engine::Image* overShade = CreateScreen(managerObject->transform(), "GameOverMenu");
    Engine::Image* overPanel = MenuWidgets::CreateMenuPanel(overShade->transform(), "Panel", 900.0f, 640.0f);
    // This key gives the default heading. ShowGameOver overwrites the text only when the request
    // brings one of its own.
    Engine::Text* topBar = MenuWidgets::CreateLabel(overPanel->transform(), "TopBarText", "game_GameOver",
                                                    MenuWidgets::kTitleSize);
    topBar->bold = true;
    topBar->upperCase = true;
    Engine::RectOf(topBar->gameObject())->sizeDelta = {800.0f, 90.0f};
    // Empty until a game-over request carries statistics; without them nothing appears here.
    Engine::Text* stats = Engine::Ui::CreateText(overPanel->transform(), "StatsText", "", MenuWidgets::kBodySize,
                                                 Engine::TextAnchor::UpperCenter);
    Engine::RectOf(stats->gameObject())->sizeDelta = {800.0f, 220.0f};
    Engine::Button* restartOver = MenuWidgets::CreateMenuButton(overPanel->transform(), "Restart", "pause_Restart");
    Engine::Button* backOver = MenuWidgets::CreateMenuButton(overPanel->transform(), "BackToMenu", "pause_BackToMenu");

    // Where settings panels open over the game.
    Engine::GameObject* menuPosition = Engine::Ui::CreateObject(managerObject->transform(), "MenuPosition");
    // Panels opened by ChangeMenu are created under this object, so it spans the whole screen. The
    // manager keeps it inactive while no panel is open.
    Engine::RectOf(menuPosition)->Stretch();

    // The default menu text colour, for UpdateFontColor.
    Engine::Text* textTemplate = Engine::Ui::CreateText(managerObject->transform(), "TextTemplate", "");
    textTemplate->color = Engine::Ui::DefaultStyle().text;
    // Only its colour is read, so the object stays inactive and is never seen.
    textTemplate->gameObject()->SetActive(false);

    // The bar hangs on the canvas beside the manager's object, not under either menu screen, so
    // hiding those screens leaves it alone.
    Engine::GameObject* iconBar = Engine::Ui::CreateObject(canvas->transform(), "IconBar");
    Engine::RectOf(iconBar)->Stretch();
    iconBar->AddComponent<IconBarManager>()->iconBar = iconBar;

    // The handles below are assigned after the component is added, so work that depends on them
    // belongs in the manager's Start or later, not in its Awake.
    auto* manager = managerObject->AddComponent<IngameMenuManager>();
    manager->transManager = transition;
    manager->textTemplate = textTemplate;
    manager->menuPosition = menuPosition;
    manager->pauseMenu = pauseShade->gameObject();
    manager->gameOverMenu = overShade->gameObject();
    manager->topBarTextField = topBar;
    manager->statsTextField = stats;
    manager->continuePauseButton = resume;
    manager->restartPauseButton = restart;
    manager->backToMainMenuPauseButton = backPause;
    manager->restartGameOverButton = restartOver;
    manager->backToMainMenuGameOverButton = backOver;
    manager->cheatSheetsPauseButton = cheatSheets;

    // The listeners hold a handle and test it on each click, so a click that comes after the
    // manager is gone does nothing.
    Engine::Handle<IngameMenuManager> handle = manager;
    // Raises a flag that the manager's next Update turns into a pause toggle, the same path the
    // keys take. The button is visible only while paused, so the toggle continues the game.
    resume->onClick.AddListener([handle] {
        if (handle) handle->CallForPauseMenu();
    });
    // Restarting from the pause first reports the run as cancelled. The restart button on the
    // game-over screen only reloads the scene, as that run has already ended.
    restart->onClick.AddListener([handle] {
        if (handle) handle->CancelGameAndRestart();
    });
    settings->onClick.AddListener([handle] {
        if (handle) handle->StartSettingsMenu();
    });
    // Decided once, here, because the manager keeps no handle to this button. The cheat sheets
    // button is handed over instead and gets the same test in Start.
    if (!IngameMenuManager::HasPanel(MenuType::SettingsView)) settings->gameObject()->SetActive(false);
    cheatSheets->onClick.AddListener([handle] {
        if (handle) handle->StartCheatSheetsMenu();
    });
    backPause->onClick.AddListener([handle] {
        if (handle) handle->QuitToMenu();
    });
    restartOver->onClick.AddListener([handle] {
        if (handle) handle->ReloadScene();
    });
    backOver->onClick.AddListener([handle] {
        if (handle) handle->QuitToMenu();
    });

    // Clicks and the Select calls in the manager go through the event system, so the scene needs
    // one before play begins.
    Engine::Ui::EnsureEventSystem();
    return manager;
}

}  // namespace Spatium
