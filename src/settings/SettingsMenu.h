#pragma once
// The settings view: one entry per settings panel that the current scene can open (audio,
// display, controls, language, permissions), and back.
#include "ui/menus/Menu.h"

namespace Spatium {

class SettingsMenu : public Menu {
public:
    static constexpr const char* kTemplate = "Prefabs/UI/Menus/SettingsView";

    // Whether the active menu manager has a panel for the type.
    static bool CanOpen(MenuType type);

    static Engine::GameObject* Build(Engine::Transform* parent);

protected:
    void OnShown() override;
};

}  // namespace Spatium
