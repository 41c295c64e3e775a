#pragma once
// The controls menu: every rebindable key of keyboard and controller in two columns (key and
// alternative), the camera-invert and controller-navigation switches, and save, reset to the
// defaults, or cancel (which puts back the bindings and switches as they were on opening).
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/input/InputBinding.h"
#include "ui/menus/Menu.h"

namespace Engine {
class Button;
class Scrollbar;
class Selectable;
class Toggle;
}  // namespace Engine

namespace Spatium {

class UIRebindKey;

class ControlsMenu : public Menu {
public:
    static constexpr const char* kTemplate = "Prefabs/UI/Menus/ControlsSettingsView";

    Engine::Handle<Engine::GameObject> rebindParent;
    Engine::Handle<Engine::Button> saveAndQuitButton, resetToDefaultButton, cancelQuitButton;
    Engine::Handle<Engine::Scrollbar> scrollbar;
    std::vector<Engine::Handle<Engine::Selectable>> primaryColumn, secondaryColumn;
    Engine::Handle<Engine::Toggle> keyboardControllerNavigationToggle;
    bool backupForceKeyboardControllerNavigation = false;
    bool backupKeepMouseDuringControllerUse = false;
    std::vector<std::pair<Engine::Handle<Engine::Toggle>, std::function<bool()>>> toggleRefreshList;

    // Waking makes the backup; the rows are made once the menu's parts are set (Build does).
    void Awake() override;
    void OnDestroy() override;

    void CreateBackup();
    void CreateMenu();
    void RefreshToggles();
    void ForceKeyboardControllerNavigation(bool isForced);
    void KeepMouseDuringControllerUse(bool shouldShow);
    void InvertMouse(bool isInverted);
    void InvertStick(bool isInverted);
    void ResetToDefault();
    void ResetToBackup();
    void SaveAndQuit();
    // Cancel (Escape, pad B) does nothing here: a key pressed while rebinding must not leave.
    void BackToPreviousMenu() override {}

    const std::vector<Engine::Handle<UIRebindKey>>& rebindButtons() const { return rebinds_; }

    static Engine::GameObject* Build(Engine::Transform* parent);

private:
    void AddHeader(const std::string& key);
    void AddDivider(const std::string& key);
    void AddToggle(const std::string& name, const std::string& key, std::function<bool()> value,
                   std::function<void(ControlsMenu&, bool)> action);
    void AddKeyRow(const std::string& key, const std::string& uniqueName, bool positive);
    void AddControllerRow(const std::string& key, const std::string& uniqueName);
    void AddFixedRow(const std::string& key, const std::string& bindingKey);
    UIRebindKey* AddRebindButton(Engine::Transform* row, const std::string& name, float x);
    void SetNavigation();
    // Asks whether to swap when the key is bound in another row; false when it is not.
    bool OfferSwap(UIRebindKey& rebind, Engine::KeyCode code);
    void LeaveMenu();

    std::vector<Engine::Handle<UIRebindKey>> rebinds_;
    int rowCount_ = 0;
};

}  // namespace Spatium
