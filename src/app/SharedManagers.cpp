#include "app/SharedManagers.h"

#include "adaptivity_service/AdaptivityServices.h"
#include "audio/AudioManager.h"
#include "core/persistence/PersistenceManager.h"
#include "core/startup/BootScene.h"
#include "core/startup/GameManager.h"
#include "engine/app/App.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputManager.h"
#include "engine/ui/AndroidUIControlBase.h"
#include "engine/ui/CustomInputModule.h"
#include "ui/menus/IngameMenuManager.h"
#include "ui/scores/UnlockAchievementsPopup.h"

namespace Spatium {
namespace {

// The engine's interface pieces ask the game through hooks: whether a game is being played, the
// pause request of the on-screen button, the player's mute, and the navigation rule.
void InstallInterfaceHooks() {
    Engine::AndroidUIControlBase::hooks.isGamePlaying = [] {
        const IngameMenuManager* menu = IngameMenuManager::Instance();
        return menu && menu->IsGamePlaying();
    };
    Engine::AndroidUIControlBase::hooks.callForPauseMenu = [] {
        if (IngameMenuManager* menu = IngameMenuManager::Instance()) menu->CallForPauseMenu();
    };
    Engine::AndroidUIControlBase::hooks.playerMutedSound = [] {
        const AudioManager* audio = AudioManager::Instance();
        return audio && audio->PlayerMutedSound();
    };
    Engine::AndroidUIControlBase::hooks.setPlayerMutedSound = [](bool muted) {
        if (AudioManager* audio = AudioManager::Instance()) audio->SetPlayerMutedSound(muted);
    };
    Engine::CustomInputModule::useKeyboardControllerNavigation = [] {
        const PersistenceManager* p = PersistenceManager::Instance();
        return (p && p->Settings().ForceKeyboardControllerNavigation) ||
               Engine::InputManager::Instance().lastInputFromKeyboardOrController();
    };
}

}  // namespace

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
    managers->AddComponent<AchievementAnnouncer>();
    InstallInterfaceHooks();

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
