/*
 * Runs the panel with the two sending toggles. ShowSettings copies the stored settings into the
 * toggles, which then hold unsaved edits until OnSave writes them back or OnCancel reloads them.
 * The reset bypasses this path: once confirmed, it clears toggles and settings together and saves.
 * OnIsDbSavingAllowedToggled ties the Wi-Fi toggle to the first one, and has to be called by hand
 * wherever the first is set without notifying. Awake relies on the button order laid down in
 * Build.
 */
#include "settings/PermissionsSettingsMenu.h"

#include "core/persistence/PersistenceManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "settings/ProfileChoice.h"
#include "settings/SettingsWidgets.h"
#include "ui/menus/MenuWidgets.h"

namespace Spatium {

void PermissionsSettingsMenu::Awake() {
    ShowSettings();
    PersistenceManager* persistence = PersistenceManager::Instance();
    if (persistence && !persistence->Settings().HasAskedForPermissions) {
        // First start: no reset and no cancel, only saving.
        const auto buttons = gameObject()->GetComponentsInChildren<Engine::Button>(true);
        // Indices 0 and 1 are reset and cancel, index 2 is save. The list was taken before the
        // removal, so save is still found at index 2 below.
        for (std::size_t i = 0; i < buttons.size() && i < 2; ++i) Engine::GameObject::Destroy(buttons[i]->gameObject());
        if (buttons.size() > 2) {
            if (auto* label = buttons[2]->gameObject()->GetComponentInChildren<Engine::Text>(true)) {
                label->text = "##settingsMenu_Save";
            }
        }
    }
}

void PermissionsSettingsMenu::ShowSettings() {
    PersistenceManager* persistence = PersistenceManager::Instance();
    if (!persistence) return;
    const GameSettings& settings = persistence->Settings();
    if (isDbSavingAllowedToggle) isDbSavingAllowedToggle->SetIsOnWithoutNotify(settings.IsDbSavingAllowed);
    if (isDbSavingAllowedViaWifiOnlyToggle) {
        isDbSavingAllowedViaWifiOnlyToggle->SetIsOnWithoutNotify(settings.IsDbSavingAllowedViaWifiOnly);
    }
    // The setters above raise no event, so the dependency is applied here. Stored values of
    // sending off and Wi-Fi-only on are shown as both off, with the Wi-Fi toggle locked.
    OnIsDbSavingAllowedToggled();
}

void PermissionsSettingsMenu::OnIsDbSavingAllowedToggled() {
    // A missing first toggle counts as not allowed. Switching sending off also clears the Wi-Fi
    // choice, and switching it on again unlocks that toggle but does not bring the choice back.
    const bool allowed = isDbSavingAllowedToggle && isDbSavingAllowedToggle->isOn();
    if (Engine::Toggle* wifiOnly = isDbSavingAllowedViaWifiOnlyToggle.Get()) {
        wifiOnly->interactable = allowed;
        if (!allowed) wifiOnly->SetIsOnWithoutNotify(false);
    }
}

void PermissionsSettingsMenu::OnSave() {
    if (PersistenceManager* persistence = PersistenceManager::Instance()) {
        GameSettings& settings = persistence->Settings();
        settings.IsDbSavingAllowed = isDbSavingAllowedToggle && isDbSavingAllowedToggle->isOn();
        // Wi-Fi-only is stored as true only together with sending, whatever the second toggle
        // shows; a missing toggle is stored as false.
        settings.IsDbSavingAllowedViaWifiOnly =
            settings.IsDbSavingAllowed && isDbSavingAllowedViaWifiOnlyToggle && isDbSavingAllowedViaWifiOnlyToggle->isOn();
        // Has to be set before the save below so that it is kept. From then on Awake leaves all
        // three buttons in place, and saving the language no longer leads to this screen.
        settings.HasAskedForPermissions = true;
        persistence->SaveGlobalSettings();
    }
    // Returns at once when a profile is already current, so outside a first start saving simply
    // goes back.
    ChooseProfileOrCreation();
    Menu::BackToPreviousMenu();
}

void PermissionsSettingsMenu::OnCancel() {
    // Drops unsaved edits, so the toggles match the stored settings again if this same panel is
    // shown later.
    ShowSettings();
    Menu::BackToPreviousMenu();
}

void PermissionsSettingsMenu::OnResetToDefaults() {
    Engine::GameObject* canvas = CreateBaseCanvas();
    CreateTwoOptionsPopup(canvas->transform(), "permissionResetPopup_Title", "permissionResetPopup_Subtitle");
    // The dialog's callback runs later, when this menu may be gone, so it holds a handle and
    // checks it before doing anything.
    Engine::Handle<PermissionsSettingsMenu> self(this);
    ShowConfirmationDialog(
        canvas,
        [self] {
            if (!self) return;
            if (self->isDbSavingAllowedToggle) self->isDbSavingAllowedToggle->SetIsOnWithoutNotify(false);
            // The silent change above runs no listener; this call is what clears and locks the
            // Wi-Fi toggle.
            self->OnIsDbSavingAllowedToggled();
            if (PersistenceManager* persistence = PersistenceManager::Instance()) {
                GameSettings& settings = persistence->Settings();
                settings.IsDbSavingAllowed = false;
                settings.IsDbSavingAllowedViaWifiOnly = false;
                // This one has no toggle on the panel and OnSave leaves it untouched, so within
                // this menu only the reset changes it.
                settings.IsDsgvoAccepted = false;
                // Withdrawn consent holds from now on, also if the game ends before the next save.
                persistence->SaveGlobalSettings();
            }
        },
        {});
}

Engine::GameObject* PermissionsSettingsMenu::Build(Engine::Transform* parent) {
    Engine::Image* panel = MenuWidgets::CreateMenuPanel(parent, "PermissionsSettingsView", 1160.0f, 740.0f);
    Engine::GameObject* view = panel->gameObject();
    Engine::Text* title = MenuWidgets::CreateLabel(view->transform(), "Title", "permissionsSettingsMenu_Title",
                                                   MenuWidgets::kTitleSize);
    title->bold = true;
    Engine::RectOf(title->gameObject())->sizeDelta = {SettingsWidgets::kRowWidth, 100.0f};
    Engine::Text* description = MenuWidgets::CreateLabel(view->transform(), "Description",
                                                         "permissionsSettingsMenu_Description",
                                                         MenuWidgets::kBodySize * 0.9f, Engine::TextAnchor::UpperLeft);
    Engine::RectOf(description->gameObject())->sizeDelta = {SettingsWidgets::kRowWidth, 200.0f};

    Engine::Toggle* allowed = SettingsWidgets::CreateToggle(view->transform(), "IsDbSavingAllowedToggle",
                                                            "permissionsSettingsMenu_AllowSaving", false);
    Engine::Toggle* wifiOnly = SettingsWidgets::CreateToggle(view->transform(), "IsDbSavingAllowedViaWifiOnlyToggle",
                                                             "permissionsSettingsMenu_WifiOnly", false);
    Engine::GameObject* spacer = Engine::GameObject::Create("Spacer", view->transform());
    Engine::RectOf(spacer)->sizeDelta = {10.0f, 20.0f};
    // The order counts: on a first start the first two (reset, cancel) are removed.
    Engine::Transform* buttons = SettingsWidgets::CreateButtonRow(view->transform(), "Buttons");
    Engine::Button* reset = MenuWidgets::CreateMenuButton(buttons, "ResetButton", "standard_ResetToDefaults", 320.0f);
    Engine::Button* cancel = MenuWidgets::CreateMenuButton(buttons, "CancelButton", "standard_Cancel", 280.0f);
    Engine::Button* save = MenuWidgets::CreateMenuButton(buttons, "SaveButton", "standard_Save", 280.0f);

    // Added after the buttons, so that they exist whenever Awake looks for them among the
    // children.
    PermissionsSettingsMenu* menu = view->AddComponent<PermissionsSettingsMenu>();
    menu->isDbSavingAllowedToggle = allowed;
    menu->isDbSavingAllowedViaWifiOnlyToggle = wifiOnly;
    // The toggle fields are set only after AddComponent, so an Awake that ran inside it found them
    // empty. This call fills the toggles, before the listeners are connected.
    menu->ShowSettings();
    Engine::Handle<PermissionsSettingsMenu> self(menu);
    allowed->onValueChanged.AddListener([self](bool) {
        if (self) self->OnIsDbSavingAllowedToggled();
    });
    reset->onClick.AddListener([self] {
        if (self) self->OnResetToDefaults();
    });
    cancel->onClick.AddListener([self] {
        if (self) self->OnCancel();
    });
    save->onClick.AddListener([self] {
        if (self) self->OnSave();
    });
    return view;
}

void PermissionsSettingsMenu::OnShown() { SettingsWidgets::SelectFirst(gameObject()); }

}  // namespace Spatium
