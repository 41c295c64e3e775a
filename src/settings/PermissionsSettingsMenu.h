#pragma once
// The data permissions: whether finished practice sessions may be sent for research, and only
// over Wi-Fi. Also a first-start screen: then only saving is offered, and saving leads on to the
// first profile. Left only through its buttons: the cancel key does nothing here.
#include "engine/core/Handle.h"
#include "ui/menus/Menu.h"

namespace Engine {
class Toggle;
}

namespace Spatium {

class PermissionsSettingsMenu : public Menu {
public:
    static constexpr const char* kTemplate = "Prefabs/UI/Menus/PermissionsSettingsView";

    Engine::Handle<Engine::Toggle> isDbSavingAllowedToggle;
    Engine::Handle<Engine::Toggle> isDbSavingAllowedViaWifiOnlyToggle;

    // Wi-Fi-only can be chosen only while sending is allowed.
    void OnIsDbSavingAllowedToggled();
    void OnSave();
    void OnCancel();
    // Asks for confirmation, then withdraws every permission and saves that at once.
    void OnResetToDefaults();

    void BackToPreviousMenu() override {}
    void Awake() override;

    static Engine::GameObject* Build(Engine::Transform* parent);

private:
    void ShowSettings();

protected:
    void OnShown() override;
};

}  // namespace Spatium
