/*
 * Works out the next bot action for a first-start screen from the class of the shown menu and the
 * current values of its widgets. It keeps no progress of its own: each call returns a single
 * action and the next call reads the screen again. A value that differs from the wanted one is
 * changed first, and the confirming button is pressed once it matches.
 */
#include "campaign/FirstStartAutoplay.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "settings/LanguageSettingsMenu.h"
#include "settings/PermissionsSettingsMenu.h"
#include "ui/profiles/AddProfileMenu.h"

namespace Spatium {
namespace {

constexpr const char* kProfileName = "Player";
// The language's name as the list shows it, in every language.
constexpr const char* kLanguageName = "English";

// Widgets that are not interactable are passed over, so a disabled button gives null. The press
// made from that has no target, and PracticeAutoplay::Update drops it and asks again after its
// pause.
Engine::GameObject* Named(Menu& menu, const std::string& name) {
    for (Engine::Selectable* widget : menu.gameObject()->GetComponentsInChildren<Engine::Selectable>()) {
        if (widget->gameObject()->name() == name && widget->IsInteractable()) return widget->gameObject();
    }
    return nullptr;
}

// The text a widget shows (its first text), or "".
std::string Shows(const Engine::GameObject* widget) {
    const Engine::Text* text = widget ? widget->GetComponentInChildren<Engine::Text>() : nullptr;
    return text ? text->text : std::string();
}

}  // namespace

std::optional<BotAction> FirstStartAutoplayStep(Menu& shown) {
    if (auto* language = dynamic_cast<LanguageSettingsMenu*>(&shown)) {
        Engine::Dropdown* list = language->languageDropdown.Get();
        // With another language in the caption, one call presses the list, the next finds it
        // expanded and presses the matching item, and a later one sees the right caption and goes
        // on to the save button.
        if (list && list->IsExpanded()) {
            for (Engine::Toggle* item : list->items()) {
                if (Shows(item->gameObject()) == kLanguageName) return BotAction::Press(item->gameObject());
            }
        }
        const Engine::Text* caption = list ? list->captionText.Get() : nullptr;
        if (list && caption && caption->text != kLanguageName) return BotAction::Press(list->gameObject());
        return BotAction::Press(Named(shown, "SaveButton"));
    }
    if (auto* permissions = dynamic_cast<PermissionsSettingsMenu*>(&shown)) {
        Engine::Toggle* uploads = permissions->isDbSavingAllowedToggle.Get();
        // Pressed only while off, because pressing a ticked toggle would clear it.
        if (uploads && !uploads->isOn()) return BotAction::Press(uploads->gameObject());
        return BotAction::Press(Named(shown, "SaveButton"));
    }
    if (auto* add = dynamic_cast<AddProfileMenu*>(&shown)) {
        Engine::InputField* field = add->inputField.Get();
        if (field && field->text() != kProfileName) return BotAction::Type(field, kProfileName);
        return BotAction::Press(Named(shown, "ConfirmButton"));
    }
    return std::nullopt;
}

}  // namespace Spatium
