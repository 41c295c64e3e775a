/*
 * Lets the player change three volumes that take effect at once and can still be cancelled. Build
 * creates the sliders and connects them to setters that write straight into the shared
 * GameSettings, and Start aligns the sliders with those settings and takes the backup. Cancel
 * writes the backup into the settings before saving, while Save drops it and saves what is there.
 * Without a persistence manager the menu still opens and closes, but keeps nothing.
 */
#include "settings/AudioSettingsMenu.h"

#include "core/persistence/PersistenceManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "settings/SettingsWidgets.h"
#include "ui/menus/MenuWidgets.h"

namespace Spatium {

// Null while there is no persistence manager, so callers test the result. It is fetched anew each
// time and never stored.
GameSettings* AudioSettingsMenu::Settings() {
    PersistenceManager* persistence = PersistenceManager::Instance();
    return persistence ? &persistence->Settings() : nullptr;
}

void AudioSettingsMenu::Start() { TakeSettings(); }

// Serves both the start and a confirmed reset. Without settings it returns early and takes no
// backup.
void AudioSettingsMenu::TakeSettings() {
    GameSettings* settings = Settings();
    if (!settings) return;
    // Set without notifying, as a notification would send the value back into the settings through
    // the slider's listener.
    if (sfxSlider) sfxSlider->SetValueWithoutNotify(settings->SFXVolume);
    if (pdSlider) pdSlider->SetValueWithoutNotify(settings->PDVolume);
    if (musicSlider) musicSlider->SetValueWithoutNotify(settings->MusicVolume);
    // Taken from the settings and not from the sliders, so it is complete even if a slider is
    // missing.
    backupSettings_ = Volumes{settings->SFXVolume, settings->PDVolume, settings->MusicVolume};
}

// Changes the value in the settings object only; saving waits for one of the two buttons that
// leave the menu.
void AudioSettingsMenu::SetSFXVolume(float volume) {
    if (GameSettings* settings = Settings()) settings->SFXVolume = volume;
}

void AudioSettingsMenu::SetPDVolume(float volume) {
    if (GameSettings* settings = Settings()) settings->PDVolume = volume;
}

void AudioSettingsMenu::SetMusicVolume(float volume) {
    if (GameSettings* settings = Settings()) settings->MusicVolume = volume;
}

void AudioSettingsMenu::ResetToDefault() {
    Engine::GameObject* canvas = CreateBaseCanvas();
    CreateTwoOptionsPopup(canvas->transform(), "audioResetPopup_Title", "");
    // The answer comes later, so the callback holds a handle and checks that the menu still
    // exists.
    Engine::Handle<AudioSettingsMenu> self(this);
    ShowConfirmationDialog(
        canvas,
        [self] {
            if (!self) return;
            if (GameSettings* settings = Settings()) {
                settings->SFXVolume = settings->PDVolume = settings->MusicVolume = kDefaultVolume;
            }
            // The old backup goes, and TakeSettings makes one of the defaults. If the menu opened
            // at 0.5, was reset to 0.9 and a slider then moved to 0.3, Cancel gives 0.9, not 0.5.
            self->backupSettings_.reset();
            self->TakeSettings();
        },
        {});
}

// The volumes must be back in the settings before the save, or the cancelled ones would be stored.
// Without a backup the current volumes are saved as they are.
void AudioSettingsMenu::ResetToBackup() {
    PersistenceManager* persistence = PersistenceManager::Instance();
    if (persistence && backupSettings_) {
        GameSettings& settings = persistence->Settings();
        settings.SFXVolume = backupSettings_->sfx;
        settings.PDVolume = backupSettings_->pd;
        settings.MusicVolume = backupSettings_->music;
    }
    backupSettings_.reset();
    if (persistence) persistence->SaveGlobalSettings();
    // Calls the base class by name, because this class overrides the method with an empty body and
    // a plain call would leave the menu open.
    Menu::BackToPreviousMenu();
}

// The setters have already put the volumes into the settings, so only the backup is dropped before
// saving.
void AudioSettingsMenu::SaveAndQuit() {
    backupSettings_.reset();
    if (PersistenceManager* persistence = PersistenceManager::Instance()) persistence->SaveGlobalSettings();
    Menu::BackToPreviousMenu();
}

Engine::GameObject* AudioSettingsMenu::Build(Engine::Transform* parent) {
    Engine::Image* panel = MenuWidgets::CreateMenuPanel(parent, "AudioSettingsView", 1160.0f, 720.0f);
    Engine::GameObject* view = panel->gameObject();
    Engine::Text* title = MenuWidgets::CreateLabel(view->transform(), "Title", "audioSettingsMenu_Title",
                                                   MenuWidgets::kTitleSize);
    title->bold = true;
    Engine::RectOf(title->gameObject())->sizeDelta = {SettingsWidgets::kRowWidth, 100.0f};

    GameSettings* settings = Settings();
    // Without settings the sliders start at the default of 0.9.
    const float sfx = settings ? settings->SFXVolume : kDefaultVolume;
    const float pd = settings ? settings->PDVolume : kDefaultVolume;
    const float music = settings ? settings->MusicVolume : kDefaultVolume;
    Engine::Slider* sfxSlider =
        SettingsWidgets::CreateVolumeSlider(view->transform(), "SFXSlider", "audioSettingsMenu_SFXVolume", sfx);
    Engine::Slider* pdSlider =
        SettingsWidgets::CreateVolumeSlider(view->transform(), "PDSlider", "audioSettingsMenu_PDVolume", pd);
    Engine::Slider* musicSlider = SettingsWidgets::CreateVolumeSlider(view->transform(), "MusicSlider",
                                                                      "audioSettingsMenu_MusicVolume", music);

    Engine::GameObject* spacer = Engine::GameObject::Create("Spacer", view->transform());
    Engine::RectOf(spacer)->sizeDelta = {10.0f, 40.0f};
    Engine::Transform* buttons = SettingsWidgets::CreateButtonRow(view->transform(), "Buttons");
    Engine::Button* reset = MenuWidgets::CreateMenuButton(buttons, "ResetButton", "standard_ResetToDefaults", 320.0f);
    Engine::Button* cancel = MenuWidgets::CreateMenuButton(buttons, "CancelButton", "standard_Cancel", 280.0f);
    Engine::Button* save = MenuWidgets::CreateMenuButton(buttons, "SaveButton", "standard_Save", 280.0f);

    AudioSettingsMenu* menu = view->AddComponent<AudioSettingsMenu>();
    // TakeSettings skips a slider that isn't set, so all three are handed over here.
    menu->sfxSlider = sfxSlider;
    menu->pdSlider = pdSlider;
    menu->musicSlider = musicSlider;
    Engine::Handle<AudioSettingsMenu> self(menu);
    // Connected after the sliders have received their starting values, so building the panel
    // writes nothing into the settings.
    sfxSlider->onValueChanged.AddListener([self](float v) {
        if (self) self->SetSFXVolume(v);
    });
    pdSlider->onValueChanged.AddListener([self](float v) {
        if (self) self->SetPDVolume(v);
    });
    musicSlider->onValueChanged.AddListener([self](float v) {
        if (self) self->SetMusicVolume(v);
    });
    reset->onClick.AddListener([self] {
        if (self) self->ResetToDefault();
    });
    // Cancel goes to ResetToBackup, since going back without a decision is switched off in this
    // menu.
    cancel->onClick.AddListener([self] {
        if (self) self->ResetToBackup();
    });
    save->onClick.AddListener([self] {
        if (self) self->SaveAndQuit();
    });
    return view;
}

void AudioSettingsMenu::OnShown() { SettingsWidgets::SelectFirst(gameObject()); }

}  // namespace Spatium
