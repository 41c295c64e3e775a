#include "app/SharedManagers.h"

#include "adaptivity_service/AdaptivityServices.h"
#include "audio/AudioManager.h"
#include "core/persistence/PersistenceManager.h"
#include "core/startup/BootScene.h"
#include "core/startup/GameManager.h"
#include "engine/app/App.h"
#include "engine/core/GameObject.h"
#include "ui/menus/IngameMenuManager.h"

namespace Spatium {

void CreateGameManagers() {
    // A second visit of the main menu finds the managers there already.
    if (GameManager::Instance()) return;
    Engine::GameObject* managers = CreateSharedManagersObject();
    PersistenceManager::Environment environment = PersistenceManager::Environment::FromPlatform();
    const Engine::App* app = Engine::App::Current();
    if (app && app->options().dataDir) {
        // A folder of the caller's choosing (tests, tools, trying things out): copies with other
        // folders share no save files, so the running-copies check does not apply.
        environment.runningProcessNames = nullptr;
    }
    managers->AddComponent<PersistenceManager>(std::move(environment));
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
