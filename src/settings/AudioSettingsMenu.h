#pragma once
// The three volumes. Every slider change goes into the settings at once (the audio manager picks
// it up each frame); the menu keeps a backup from when it opened, so "Cancel" puts the volumes
// back. Left only through its buttons: the cancel key does nothing here.
#include <optional>

#include "engine/core/Handle.h"
#include "ui/menus/Menu.h"

namespace Engine {
class Slider;
}

namespace Spatium {

class GameSettings;

class AudioSettingsMenu : public Menu {
public:
    static constexpr const char* kTemplate = "Prefabs/UI/Menus/AudioSettingsView";
    static constexpr float kDefaultVolume = 0.9f;

    Engine::Handle<Engine::Slider> sfxSlider;
    Engine::Handle<Engine::Slider> pdSlider;
    Engine::Handle<Engine::Slider> musicSlider;

    void SetSFXVolume(float volume);
    void SetPDVolume(float volume);
    void SetMusicVolume(float volume);

    // Asks for confirmation, then sets the default volumes and takes a new backup of them.
    void ResetToDefault();
    // Puts the volumes of the backup back, saves and goes back.
    void ResetToBackup();
    // Keeps the volumes, saves and goes back.
    void SaveAndQuit();

    void BackToPreviousMenu() override {}
    void Start() override;

    bool HasBackup() const { return backupSettings_.has_value(); }

    // The panel template.
    static Engine::GameObject* Build(Engine::Transform* parent);

private:
    struct Volumes {
        float sfx, pd, music;
    };
    // The start step: sliders from the settings, then the backup.
    void TakeSettings();
    static GameSettings* Settings();

    std::optional<Volumes> backupSettings_;

protected:
    void OnShown() override;
};

}  // namespace Spatium
