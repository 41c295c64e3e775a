#include "app/SharedManagers.h"

#include "adaptivity_service/AdaptivityServices.h"
#include "audio/AudioManager.h"
#include "core/language/LanguageHelper.h"
#include "core/persistence/PersistenceManager.h"
#include "core/persistence/Profile.h"
#include "core/startup/BootScene.h"
#include "core/startup/GameManager.h"
#include "core/startup/StartupServices.h"
#include "engine/app/App.h"
#include "engine/core/GameObject.h"
#include "ui/menus/IngameMenuManager.h"

namespace Spatium {
namespace {

// Start-up reads the saved settings and profiles through the save-file manager.
class SavedStartupServices : public StartupServices {
public:
    bool HasAskedForPermissions() const override {
        const PersistenceManager* p = PersistenceManager::Instance();
        return p && p->Settings().HasAskedForPermissions;
    }
    bool HasCurrentProfile() const override {
        const PersistenceManager* p = PersistenceManager::Instance();
        return p && p->CurrentProfile();
    }
    bool HasAnyProfile() const override {
        const PersistenceManager* p = PersistenceManager::Instance();
        return p && !p->Profiles().empty();
    }
    void SelectFirstProfile() override {
        PersistenceManager* p = PersistenceManager::Instance();
        if (p && !p->Profiles().empty()) p->SetCurrentProfile(p->Profiles().begin()->get());
    }
};

SavedStartupServices& Services() {
    static SavedStartupServices services;
    return services;
}

}  // namespace

void CreateGameManagers() {
    // A second visit of the main menu finds the managers there already.
    if (GameManager::Instance()) return;
    Engine::GameObject* managers = CreateSharedManagersObject(&Services());
    PersistenceManager::Environment environment = PersistenceManager::Environment::FromPlatform();
    const Engine::App* app = Engine::App::Current();
    if (app && app->options().dataDir) {
        // A folder of the caller's choosing (tests, tools, trying things out): copies with other
        // folders share no save files, so the running-copies check does not apply.
        environment.runningProcessNames = nullptr;
    }
    auto* persistence = managers->AddComponent<PersistenceManager>(std::move(environment));
    LanguageHelper::SetLanguageSettings(persistence);
    AddAdaptivityServices(*managers);

    Engine::GameObject* audioObject = CreateAudioManagerObject(managers->transform());
    if (auto* audio = audioObject->GetComponent<AudioManager>()) {
        audio->SetVolumeSource([] {
            AudioVolumes volumes;
            if (const PersistenceManager* p = PersistenceManager::Instance()) {
                volumes.SFXVolume = p->Settings().SFXVolume;
                volumes.PDVolume = p->Settings().PDVolume;
                volumes.MusicVolume = p->Settings().MusicVolume;
            }
            return volumes;
        });
        audio->SetGamePlayingSource([]() -> std::optional<bool> {
            const IngameMenuManager* menu = IngameMenuManager::Instance();
            if (!menu) return std::nullopt;
            return menu->IsGamePlaying();
        });
    }
}

}  // namespace Spatium
