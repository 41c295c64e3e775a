#pragma once
// The main view: the game's entries (each only once its screen exists), the current profile and
// quitting. Plays the menu music while it exists.
#include "ui/menus/Menu.h"

namespace Spatium {

class MainMenu : public Menu {
public:
    static constexpr const char* kTemplate = "Prefabs/UI/Menus/MainView";

    void Awake() override;
    void OnDestroy() override;

    void QuitGame();
    void StartHighScoreMenu();

protected:
    void OnShown() override;
    unsigned int BackgroundPicture() const override;
};

// Registers the main view's template for MenuType::MainView.
void RegisterMainViewTemplate();

}  // namespace Spatium
