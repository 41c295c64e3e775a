/*
 * Keeps the pause, game-over and settings-panel state of a game scene and derives from it which
 * screens show and how fast engine time runs. Update reads input and requests and switches the
 * screens; LateUpdate then works out isGamePlaying_, which the next Update turns into the time
 * scale, so time stops one frame after the pause is taken. ChangeMenu and BackToPreviousMenu count
 * open panels, and the pause menu is hidden while that count is above zero. One registered
 * instance drives all this, while the panel templates live in a static map that outlasts it.
 */
#include "ui/menus/IngameMenuManager.h"

#include <map>

#include "adaptivity_service/RiriZiziredizuRodaruz.h"
#include "audio/AudioManager.h"
#include "core/language/LanguageHelper.h"
#include "core/language/TranslateText.h"
#include "core/persistence/PersistenceManager.h"
#include "core/rundata/BaseRunData.h"
#include "core/startup/GameManager.h"
#include "core/startup/SceneNames.h"
#include "core/startup/TransitionManager.h"
#include "engine/app/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/InputManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "ui/menus/Menu.h"

namespace Spatium {
namespace {

// A local static is built on first use, so it is ready whichever code asks first.
Engine::Handle<IngameMenuManager>& InstanceHandle() {
    static Engine::Handle<IngameMenuManager> instance;
    return instance;
}

std::map<MenuType, std::string>& PanelTemplates() {
    static std::map<MenuType, std::string> templates;
    return templates;
}

constexpr const char* kDestroyAndroidTag = "DestroyAndroid";

// A registered template is not enough to open over the game: HasPanel also asks this list, so
// CampaignView is refused even with a template.
bool OpensOverTheGame(MenuType type) {
    switch (type) {
        case MenuType::SettingsView:
        case MenuType::AudioSettingsView:
        case MenuType::LanguageSettingsView:
        case MenuType::CheatSheetsView:
        case MenuType::PermissionsSettingsView: return true;
        default: return false;
    }
}

// Null without a game manager or without run data, so callers test it. The pointer is borrowed
// from the run data and is meant for immediate use, not for keeping.
BaseRunData* CurrentRun() {
    GameManager* gameManager = GameManager::Instance();
    return gameManager ? gameManager->RunDataToLoad().get() : nullptr;
}

void FinishAdaptiveSessions() {
    const BaseRunData* run = CurrentRun();
    if (run && run->IsAdaptivityEnabled()) RiriZiziredizuRodaruz::Instance().FinishAllSessions();
}

// The label shows the key's text in the current language and keeps following it.
void SetLabel(const Engine::Handle<Engine::Button>& button, const std::string& key) {
    // An empty button handle or a button without a text is skipped, so a partly built interface
    // still starts. The search includes inactive children, since the screens may be hidden when
    // their labels are set.
    if (!button) return;
    Engine::Text* label = button->gameObject()->GetComponentInChildren<Engine::Text>(true);
    if (!label) return;
    if (auto* translation = label->gameObject()->GetComponent<TranslateText>()) {
        translation->SetKey(key);
    } else {
        // Looked up once: without a TranslateText the label does not follow a later change of
        // language.
        label->text = LanguageHelper::GetText(key);
    }
}

}  // namespace

IngameMenuManager* IngameMenuManager::Instance() { return InstanceHandle().Get(); }

// A second registration for the same type replaces the first path. The path is not checked here;
// HasPanel looks for the template each time it is asked.
void IngameMenuManager::RegisterPanelTemplate(MenuType type, std::string templatePath) {
    PanelTemplates()[type] = std::move(templatePath);
}

bool IngameMenuManager::HasPanel(MenuType type) {
    const auto it = PanelTemplates().find(type);
    return OpensOverTheGame(type) && it != PanelTemplates().end() && Engine::Templates::Has(it->second);
}

void IngameMenuManager::ClearPanelTemplates() { PanelTemplates().clear(); }

void IngameMenuManager::Awake() {
    // A second manager removes itself but still finishes its own set-up below.
    isPrimaryInstance_ = !InstanceHandle() || InstanceHandle().Get() == this;
    if (isPrimaryInstance_) {
        InstanceHandle() = this;
    } else {
        // The rest of Awake still runs for the duplicate, but isPrimaryInstance_ stays false,
        // which keeps its Update and LateUpdate away from input and the time scale until it is
        // gone.
        Engine::GameObject::Destroy(gameObject());
    }
    if (!transManager) transManager = gameObject()->GetComponent<TransitionManager>();
    if (Engine::App* app = Engine::App::Current()) {
        // The callback holds a bare this, so the subscription is kept in a member and must not
        // outlive the manager. The events only set the two flags; Update decides what they mean
        // for the game.
        sdlEvents_ = app->onSdlEvent.Subscribe([this](const SDL_Event& event) {
            if (event.type == SDL_APP_WILLENTERBACKGROUND) OnApplicationPause(true);
            if (event.type == SDL_APP_DIDENTERFOREGROUND) OnApplicationPause(false);
            if (event.type != SDL_WINDOWEVENT) return;
            switch (event.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST: OnApplicationFocus(false); break;
                case SDL_WINDOWEVENT_FOCUS_GAINED: OnApplicationFocus(true); break;
                case SDL_WINDOWEVENT_MINIMIZED: OnApplicationPause(true); break;
                case SDL_WINDOWEVENT_RESTORED: OnApplicationPause(false); break;
                default: break;
            }
        });
    }
}

void IngameMenuManager::Start() {
    // The leading "##" lets the label translate itself.
    SetLabel(backToMainMenuPauseButton, IsCampaign() ? "pause_BackToCampaignMenu" : "pause_BackToMenu");
    if (cheatSheetsPauseButton) cheatSheetsPauseButton->gameObject()->SetActive(HasPanel(MenuType::CheatSheetsView));
    if (pauseMenu) pauseMenu->SetActive(false);
    if (gameOverMenu) gameOverMenu->SetActive(false);
    if (menuPosition) menuPosition->SetActive(false);
}

// Only the registered manager cleans up, so a duplicate being removed cannot unpause the real
// one's game. The time scale is global: leaving a paused game without resetting it to 1 would
// freeze the next scene.
void IngameMenuManager::OnDestroy() {
    if (InstanceHandle().Get() == this) {
        InstanceHandle().Reset();
        Engine::Time::SetTimeScale(1.0f);
    }
}

// Returns null and leaves the old menu and the count untouched when the panel cannot be opened.
// Each success adds one: settings from the pause gives 1, audio settings from there 2, and two
// steps back return to 0.
Engine::GameObject* IngameMenuManager::ChangeMenu(Menu* toBeClosedMenu, MenuType menuToStart) {
    if (!HasPanel(menuToStart) || !menuPosition) return nullptr;
    // The panel exists before the menu it replaces is hidden; it may take the selection as it is built.
    Engine::GameObject* selected = SelectionIn(toBeClosedMenu);
    Engine::GameObject* panel =
        Engine::Templates::Instantiate(PanelTemplates()[menuToStart], menuPosition->transform());
    if (!panel) return nullptr;
    CloseAndSaveMenu(toBeClosedMenu, selected);
    // Only direct children of the top settings panel are tested for the tag; a tagged object
    // deeper down stays.
    if (menuToStart == MenuType::SettingsView) {
        for (Engine::Transform* child : panel->transform()->children()) {
            if (child->gameObject()->CompareTag(kDestroyAndroidTag)) Engine::GameObject::Destroy(child->gameObject());
        }
    }
    ++settingsMenusOpen_;
    // Laid out at once, so the panel has its places in the frame it opens.
    Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(Engine::RectOf(panel));
    return panel;
}

// A null menu still pops and counts down; there is just no panel to destroy. When the count
// reaches 0, the next Update hides menuPosition and brings the pause menu back.
void IngameMenuManager::BackToPreviousMenu(Menu* toBeClosedMenu) {
    PopAndShow();
    // Never below zero, however many backs arrive.
    if (settingsMenusOpen_ > 0) --settingsMenusOpen_;
    if (toBeClosedMenu) Engine::GameObject::Destroy(toBeClosedMenu->gameObject());
}

// There is no Menu to close here: the pause menu is a plain object, which Update hides while the
// panel count is above zero.
void IngameMenuManager::StartSettingsMenu() { ChangeMenu(nullptr, MenuType::SettingsView); }

void IngameMenuManager::StartCheatSheetsMenu() {
    // The cheat sheets opened from a paused game have no start button of their own.
    ChangeMenu(nullptr, MenuType::CheatSheetsView);
}

bool IngameMenuManager::IsCampaign() const {
    const BaseRunData* run = CurrentRun();
    return run && run->IsCampaignLevel();
}

void IngameMenuManager::DeclareGameOver(std::optional<std::string> topBarText, std::optional<std::string> statsText,
                                        bool useRestartButtonOverride) {
    // The first game over wins; later calls change neither texts nor buttons.
    if (gameOver_) return;
    GameOverRequest request{std::move(topBarText), std::move(statsText), useRestartButtonOverride};
    // A request dropped here leaves no trace, so the game must declare its end again after the
    // pause. A kept one is replaced if another arrives before the player goes on.
    if (paused_) {
        // Paused by the player: the game goes on after the pause and ends again. Paused because
        // the window went away: the end must not be lost.
        if (!applicationHasFocus_ || applicationIsPaused_) pendingGameOver_ = std::move(request);
        return;
    }
    ShowGameOver(request);
}

void IngameMenuManager::ShowGameOver(const GameOverRequest& request) {
    // Nothing in this class sets this back to false; a new game needs a new manager, which comes
    // with the reloaded scene.
    gameOver_ = true;
    pendingGameOver_.reset();
    const bool campaign = IsCampaign();
    // Restart is hidden only in a campaign level without the override; every other combination
    // shows it.
    const bool showRestart = !campaign || request.useRestartButtonOverride;
    if (restartGameOverButton) restartGameOverButton->gameObject()->SetActive(showRestart);
    SetLabel(backToMainMenuGameOverButton, campaign ? "pause_BackToCampaignMenu" : "pause_BackToMenu");
    // A missing text keeps what the field already shows, while a present but empty one blanks it.
    if (request.topBarText && topBarTextField) topBarTextField->text = Engine::ToUpperUtf8(*request.topBarText);
    if (request.statsText && statsTextField) statsTextField->text = *request.statsText;
    if (gameOverMenu) gameOverMenu->SetActive(true);
    // Selected after the screen is active, and always a button that is visible, so the keyboard or
    // pad has somewhere to start.
    Engine::Handle<Engine::Button> focus = showRestart ? restartGameOverButton : backToMainMenuGameOverButton;
    if (focus) focus->Select();
}

// Reaches inactive children too, so a screen is ready before it appears. Update calls this every
// frame, so a button disabled individually elsewhere is overwritten on the next frame.
void IngameMenuManager::SetSelectablesInteractable(Engine::GameObject* root, bool interactable) {
    if (!root) return;
    for (Engine::Selectable* s : root->GetComponentsInChildren<Engine::Selectable>(true)) s->interactable = interactable;
}

void IngameMenuManager::Update() {
    if (!isPrimaryInstance_) return;
    Engine::InputManager& input = Engine::InputManager::Instance();
    if (gameOver_) {
        if (gameOverMenu) {
            gameOverMenu->SetActive(true);
            SetSelectablesInteractable(gameOverMenu.Get(), true);
        }
    } else {
        // Losing the window forces a pause on every frame it is away. Its return does not lift the
        // pause; the player has to continue.
        if (applicationIsPaused_ || !applicationHasFocus_) paused_ = true;
        const bool settingsOpen = settingsMenusOpen_ > 0;
        if (menuPosition) menuPosition->SetActive(settingsOpen);
        SetSelectablesInteractable(pauseMenu.Get(), !settingsOpen);
        SetSelectablesInteractable(gameOverMenu.Get(), !settingsOpen);
        // Escape / pad B pause a running game and go on from the pause, as players expect of
        // a desktop game; while a settings panel or the cheat sheets are open they are theirs.
        const bool cancel = !settingsOpen && Menu::TakeCancel();
        // The three sources are joined into one toggle, so Escape and OpenMenu in the same frame
        // do not cancel out. A pause call made while a panel is open stays set until the panel has
        // closed.
        if (!settingsOpen && (input.GetButtonDown("OpenMenu") || callForPauseMenu_ || cancel)) {
            callForPauseMenu_ = false;
            paused_ = !paused_;
            // Going on is preselected: one Return must not throw the run away.
            if (paused_ && continuePauseButton) continuePauseButton->Select();
        }
        if (pauseMenu) pauseMenu->SetActive(!settingsOpen && paused_);
        if (!paused_ && pendingGameOver_) {
            // Copied because ShowGameOver resets pendingGameOver_ before it reads the texts; a
            // reference into it would dangle.
            const GameOverRequest request = *pendingGameOver_;
            ShowGameOver(request);
        }
    }
    // Holds last frame's result and starts false, so time stands still in the first Update. The
    // early return also makes ToggleSound work only during play.
    if (!isGamePlaying_) {
        Engine::Time::SetTimeScale(0.0f);
        return;
    }
    // Written on every playing frame, so a time scale set elsewhere lasts only until this line
    // runs again.
    Engine::Time::SetTimeScale(1.0f);
    if (input.GetButtonDown("ToggleSound")) {
        if (AudioManager* audio = AudioManager::Instance()) audio->SetPlayerMutedSound(!audio->PlayerMutedSound());
    }
}

// Worked out after the frame's Update, so IsGamePlaying gives the same answer throughout that
// step.
void IngameMenuManager::LateUpdate() {
    if (!isPrimaryInstance_) return;
    isGamePlaying_ = !paused_ && !gameOver_;
}

void IngameMenuManager::ReloadScene() {
    if (!transManager) return;
    if (Engine::World* world = Engine::World::Current()) transManager->TransitionToNewScene(world->activeSceneName(), true);
}

void IngameMenuManager::CancelGameAndRestart() {
    if (BaseRunData* run = CurrentRun()) {
        if (run->IsAdaptivityEnabled()) RiriZiziredizuRodaruz::Instance().FinishAllSessions();
        // The mark is raised only around SendResult, so the result goes out as cancelled while the
        // same run data enters the restarted game unmarked.
        run->SetIsCanceledGame(true);
        if (PersistenceManager* persistence = PersistenceManager::Instance()) persistence->SendResult(run);
        run->SetIsCanceledGame(false);
    }
    ReloadScene();
}

void IngameMenuManager::QuitToMenu() {
    StopAudio();
    if (IsCampaign()) {
        QuitToCampaignMenu();
    } else {
        QuitToMainMenu();
    }
}

void IngameMenuManager::StopAudio() {
    if (AudioManager* audio = AudioManager::Instance()) {
        // Game sound is muted on the way out, and the player's own mute is lifted so that it does
        // not carry over into the menus.
        audio->SetGameModeMutedSonification(true);
        audio->SetPlayerMutedSound(false);
    }
}

void IngameMenuManager::QuitToCampaignMenu() {
    // Set before the scene changes: MainMenu::OnShown reads it in the main menu and goes on to the
    // campaign view.
    if (GameManager* gameManager = GameManager::Instance()) gameManager->SetMenuToOpenInMainMenu(MenuType::CampaignView);
    ChangeToMainMenuScene();
}

void IngameMenuManager::QuitToMainMenu() {
    FinishAdaptiveSessions();
    ChangeToMainMenuScene();
}

void IngameMenuManager::ChangeToMainMenuScene() {
    if (transManager) transManager->TransitionToNewScene(kMainMenuScene, true);
}

void IngameMenuManager::UpdateFontColor(bool needsWhiteColor) {
    // Falls back to opaque black when there is no template text. Only the pause and game-over
    // screens are recoloured, hidden texts included; open settings panels are not.
    const glm::vec4 color = needsWhiteColor ? glm::vec4(1.0f) : (textTemplate ? textTemplate->color : glm::vec4(0, 0, 0, 1));
    for (const auto& root : {pauseMenu, gameOverMenu}) {
        if (!root) continue;
        for (Engine::Text* text : root->GetComponentsInChildren<Engine::Text>(true)) text->color = color;
    }
}

}  // namespace Spatium
