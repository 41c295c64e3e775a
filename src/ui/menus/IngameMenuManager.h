#pragma once
// The menu manager of a game scene: the pause menu, the game-over screen, the settings panels
// opened over the game, the game's pause state and the engine's time scale, and the ways back
// from a game to the menus.
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "ui/menus/MenuManager.h"

namespace Engine {
class Button;
class EventSystem;
class Text;
}  // namespace Engine

namespace Spatium {

class TransitionManager;

class IngameMenuManager : public MenuManager {
public:
    static IngameMenuManager* Instance();

    // Settings panels a game scene can open over the game, by template path.
    static void RegisterPanelTemplate(MenuType type, std::string templatePath);
    static bool HasPanel(MenuType type);
    static void ClearPanelTemplates();

    // Panels and widgets, set by the interface builder.
    Engine::Handle<Engine::Text> textTemplate;
    Engine::Handle<Engine::GameObject> menuPosition;
    Engine::Handle<Engine::GameObject> pauseMenu;
    Engine::Handle<Engine::GameObject> gameOverMenu;
    Engine::Handle<Engine::Text> topBarTextField;
    Engine::Handle<Engine::Text> statsTextField;
    Engine::Handle<Engine::Button> continuePauseButton;
    Engine::Handle<Engine::Button> restartPauseButton;
    Engine::Handle<Engine::Button> backToMainMenuPauseButton;
    Engine::Handle<Engine::Button> restartGameOverButton;
    Engine::Handle<Engine::Button> backToMainMenuGameOverButton;
    Engine::Handle<Engine::Button> cheatSheetsPauseButton;
    Engine::Handle<TransitionManager> transManager;

    Engine::GameObject* ChangeMenu(Menu* toBeClosedMenu, MenuType menuToStart) override;
    void BackToPreviousMenu(Menu* toBeClosedMenu) override;

    void StartSettingsMenu();
    void StartCheatSheetsMenu();
    // Ends the game: the game-over screen replaces play. Ignored when the game is already over or
    // the player paused; a game that ends while the window lost focus shows it on resuming.
    void DeclareGameOver(std::optional<std::string> topBarText = std::nullopt,
                         std::optional<std::string> statsText = std::nullopt, bool useRestartButtonOverride = false);
    bool IsCampaign() const;
    bool IsGamePlaying() const { return isGamePlaying_; }
    void CallForPauseMenu() { callForPauseMenu_ = true; }
    void ReloadScene();
    void CancelGameAndRestart();
    void QuitToMenu();
    void StopAudio();
    void QuitToCampaignMenu();
    void QuitToMainMenu();
    void UpdateFontColor(bool needsWhiteColor);

    // The window's focus and the application's pause (minimised, sent to the background).
    void OnApplicationFocus(bool hasFocus) { applicationHasFocus_ = hasFocus; }
    void OnApplicationPause(bool paused) { applicationIsPaused_ = paused; }

    bool Paused() const { return paused_; }
    bool GameOver() const { return gameOver_; }
    int SettingsMenusOpen() const { return settingsMenusOpen_; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    struct GameOverRequest {
        std::optional<std::string> topBarText;
        std::optional<std::string> statsText;
        bool useRestartButtonOverride = false;
    };

    void ShowGameOver(const GameOverRequest& request);
    void SetSelectablesInteractable(Engine::GameObject* root, bool interactable);
    void ChangeToMainMenuScene();

    bool applicationHasFocus_ = true;
    bool applicationIsPaused_ = false;
    bool callForPauseMenu_ = false;
    int settingsMenusOpen_ = 0;
    bool isGamePlaying_ = false;
    bool paused_ = false;
    bool gameOver_ = false;
    std::optional<GameOverRequest> pendingGameOver_;
    bool isPrimaryInstance_ = false;
    Engine::Subscription sdlEvents_;
};

// Builds a game scene's in-game interface: canvas, pause menu, game-over screen, the place for
// settings panels, the mute icon, the selection system, and the manager with its transition
// manager. Returns the manager.
IngameMenuManager* CreateIngameMenuInterface();

}  // namespace Spatium
