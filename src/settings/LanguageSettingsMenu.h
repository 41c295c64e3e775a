#pragma once
// The language: a change applies at once (all texts follow). Also the first screen of a first
// start, so saving leads on to the permissions or to the first profile. Left only through its
// button: the cancel key does nothing here.
#include "engine/core/Handle.h"
#include "ui/menus/Menu.h"

namespace Engine {
class Dropdown;
}

namespace Spatium {

class LanguageSettingsMenu : public Menu {
public:
    static constexpr const char* kTemplate = "Prefabs/UI/Menus/LanguageSettingsView";

    // Entry index = the language's number.
    Engine::Handle<Engine::Dropdown> languageDropdown;

    void ChangeLanguage(int value);
    // Chooses the next screen of a first start, then goes back.
    void OnSave();

    void BackToPreviousMenu() override {}
    void Start() override;

    static Engine::GameObject* Build(Engine::Transform* parent);

protected:
    void OnShown() override;
};

}  // namespace Spatium
