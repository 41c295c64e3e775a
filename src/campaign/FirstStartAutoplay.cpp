#include "campaign/FirstStartAutoplay.h"

#include <string>

#include "core/language/Language.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"
#include "settings/LanguageSettingsMenu.h"
#include "settings/PermissionsSettingsMenu.h"
#include "ui/profiles/AddProfileMenu.h"

namespace Spatium {
namespace {

constexpr const char* kProfileName = "Player";

bool PressIn(Menu& menu, const std::string& name) {
    for (Engine::Button* button : menu.gameObject()->GetComponentsInChildren<Engine::Button>()) {
        if (button->gameObject()->name() == name && button->IsInteractable()) {
            button->Press();
            return true;
        }
    }
    return false;
}

}  // namespace

bool FirstStartAutoplayStep(Menu& shown) {
    if (auto* language = dynamic_cast<LanguageSettingsMenu*>(&shown)) {
        if (language->languageDropdown) language->languageDropdown->SetValue(static_cast<int>(Language::English));
        return PressIn(shown, "SaveButton");
    }
    if (auto* permissions = dynamic_cast<PermissionsSettingsMenu*>(&shown)) {
        if (permissions->isDbSavingAllowedToggle) permissions->isDbSavingAllowedToggle->SetIsOn(true);
        return PressIn(shown, "SaveButton");
    }
    if (auto* add = dynamic_cast<AddProfileMenu*>(&shown)) {
        if (add->inputField) add->inputField->SetText(kProfileName);
        return PressIn(shown, "ConfirmButton");
    }
    return false;
}

}  // namespace Spatium
