#pragma once
// The menu manager of the main-menu scene: one panel template per menu type, opened as children
// of the manager. It opens the main view when it starts.
#include <string>

#include "ui/menus/MenuManager.h"

namespace Spatium {

class MainMenuManager : public MenuManager {
public:
    static MainMenuManager* Instance();

    // Which template (an Engine::Templates path) builds the panel of a menu type. Screens register
    // here as they exist; a type without a template is not offered.
    static void RegisterViewTemplate(MenuType type, std::string templatePath);
    static bool HasView(MenuType type);
    static void ClearViewTemplates();

    Engine::GameObject* ChangeMenu(Menu* toBeClosedMenu, MenuType menuToStart) override;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

// Builds the main-menu scene's interface: the canvas, the background, the manager (which opens
// the main view) and the selection system.
Engine::GameObject* CreateMainMenuInterface();

}  // namespace Spatium
