#pragma once
// The display: resolution, screen mode and quality level, each applied at once. The menu
// remembers the values it found when it opened, so "Cancel" can put them back. Left only through
// its buttons: the cancel key does nothing here.
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "settings/Screen.h"
#include "ui/menus/Menu.h"

namespace Engine {
class Dropdown;
}

namespace Spatium {

class GraphicsSettingsMenu : public Menu {
public:
    static constexpr const char* kTemplate = "Prefabs/UI/Menus/DisplaySettingsView";

    int backupScreenWidth = 0;
    int backupScreenHeight = 0;
    int backupFullScreenMode = 0;
    int backupQualityIndex = 0;
    Engine::Handle<Engine::Dropdown> resolutionDropdown;
    Engine::Handle<Engine::Dropdown> qualityDropdown;
    Engine::Handle<Engine::Dropdown> screenModeDropdown;
    std::vector<Resolution> resolutionArray;

    // Raised when the player keeps new display settings; quality-dependent objects refresh.
    static Engine::Event<>& OnUpdateGraphicsSettings();

    // The start step: backups, the offered resolutions and the current choices.
    void ResetVisuals();
    void SetResolution(int resolutionIndex);
    void SetQuality(int qualityIndex);
    void SetFullScreenMode(int fullScreenModeIndex);
    // Asks for confirmation, then the native size in exclusive full screen at quality 0.
    void ResetToDefault();
    // Puts the backed-up display back and goes back.
    void ResetToBackup();
    void SaveAndQuit();

    void BackToPreviousMenu() override {}
    void Start() override;

    static Engine::GameObject* Build(Engine::Transform* parent);

private:
    Engine::Routine ResetVisualsNextFrame();

protected:
    void OnShown() override;
};

}  // namespace Spatium
