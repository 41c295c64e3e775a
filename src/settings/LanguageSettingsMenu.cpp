/*
 * Builds the language panel and carries out its two actions: a picked entry becomes the current
 * language at once, and the save button decides which screen follows. Build creates the widgets,
 * attaches the menu component and connects the dropdown to ChangeLanguage and the button to
 * OnSave. The dropdown index is cast straight to Language and back, so the order of the options in
 * Build has to follow the enum.
 */
#include "settings/LanguageSettingsMenu.h"

#include "core/language/Language.h"
#include "core/persistence/PersistenceManager.h"
#include "core/startup/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "settings/ProfileChoice.h"
#include "settings/SettingsWidgets.h"
#include "ui/menus/MenuWidgets.h"

namespace Spatium {

void LanguageSettingsMenu::Start() {
    PersistenceManager* persistence = PersistenceManager::Instance();
    if (Engine::Dropdown* dropdown = languageDropdown.Get(); dropdown && persistence) {
        // Set without notifying, so that showing the stored language does not run ChangeLanguage
        // and store it again.
        dropdown->SetValueWithoutNotify(static_cast<int>(persistence->CurrentLanguage()));
    }
}

void LanguageSettingsMenu::ChangeLanguage(int value) {
    // The cast below checks nothing, so a number that is neither English nor German is dropped
    // here and the current language stays.
    if (value != static_cast<int>(Language::English) && value != static_cast<int>(Language::German)) return;
    if (PersistenceManager* persistence = PersistenceManager::Instance()) {
        persistence->SetCurrentLanguage(static_cast<Language>(value));
    }
}

void LanguageSettingsMenu::OnSave() {
    PersistenceManager* persistence = PersistenceManager::Instance();
    // Until the permissions have been asked for, their screen comes next and the profile step is
    // left to its save. Otherwise the profile step runs here; without a persistence manager that
    // call returns at once.
    if (persistence && !persistence->Settings().HasAskedForPermissions) {
        if (GameManager* gameManager = GameManager::Instance()) {
            gameManager->SetMenuToOpenInMainMenu(MenuType::PermissionsSettingsView);
        }
    } else {
        ChooseProfileOrCreation();
    }
    // The base version has to be named: this class overrides the method with an empty body, so an
    // unqualified call would do nothing.
    Menu::BackToPreviousMenu();
}

Engine::GameObject* LanguageSettingsMenu::Build(Engine::Transform* parent) {
    Engine::Image* panel = MenuWidgets::CreateMenuPanel(parent, "LanguageSettingsView", 1160.0f, 600.0f);
    Engine::GameObject* view = panel->gameObject();
    Engine::Text* title = MenuWidgets::CreateLabel(view->transform(), "Title", "languageSettingsMenu_Title",
                                                   MenuWidgets::kTitleSize);
    title->bold = true;
    Engine::RectOf(title->gameObject())->sizeDelta = {SettingsWidgets::kRowWidth, 100.0f};
    Engine::Text* description = MenuWidgets::CreateLabel(view->transform(), "Description",
                                                         "languageSettingsMenu_Description");
    Engine::RectOf(description->gameObject())->sizeDelta = {SettingsWidgets::kRowWidth, 110.0f};

    Engine::Dropdown* dropdown =
        SettingsWidgets::CreateDropdownRow(view->transform(), "LanguageDropdown", "settingsMenu_Language",
                                           {"##languageSettingsMenu_English", "##languageSettingsMenu_German"});
    Engine::GameObject* spacer = Engine::GameObject::Create("Spacer", view->transform());
    Engine::RectOf(spacer)->sizeDelta = {10.0f, 30.0f};
    Engine::Transform* buttons = SettingsWidgets::CreateButtonRow(view->transform(), "Buttons");
    Engine::Button* save = MenuWidgets::CreateMenuButton(buttons, "SaveButton", "settingsMenu_Save", 360.0f);

    LanguageSettingsMenu* menu = view->AddComponent<LanguageSettingsMenu>();
    menu->languageDropdown = dropdown;
    if (PersistenceManager* persistence = PersistenceManager::Instance()) {
        dropdown->SetValueWithoutNotify(static_cast<int>(persistence->CurrentLanguage()));
    }
    // The listeners keep a handle and test it on each call, so an event that comes after the menu
    // is gone is ignored.
    Engine::Handle<LanguageSettingsMenu> self(menu);
    dropdown->onValueChanged.AddListener([self](int value) {
        if (self) self->ChangeLanguage(value);
    });
    save->onClick.AddListener([self] {
        if (self) self->OnSave();
    });
    return view;
}

void LanguageSettingsMenu::OnShown() { SettingsWidgets::SelectFirst(gameObject()); }

}  // namespace Spatium
