#pragma once
// The practice menus in a headless world: real save files in a temporary folder, the real language
// files, the persistence and game managers kept across scenes, and the main-menu interface with
// the practice views registered. Tests press buttons like a player.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include <SDL.h>

#include "campaign/PracticeMenus.h"
#include "core/language/LanguageHelper.h"
#include "core/persistence/PersistenceManager.h"
#include "core/startup/GameManager.h"
#include "core/startup/TransitionManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/InputManager.h"
#include "engine/platform/AppServices.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "support/MenuScreenQueries.h"
#include "support/TempFolder.h"
#include "ui/menus/ConfirmationDialog.h"
#include "ui/menus/IngameMenuManager.h"
#include "ui/menus/MainMenu.h"
#include "ui/menus/MainMenuManager.h"
#include "ui/menus/Menu.h"

namespace Spatium::Testing {


class PracticeFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
        input().ResetState();
        input().SetScreenSize({1920.0f, 1080.0f});
        Engine::AppServices::SetPersistentDataPath(folder.Path() / "data");
        Engine::AppServices::SetStreamingAssetsPath(std::string(SPATIUM_SOURCE_DIR) + "/assets");
        store = std::make_unique<Engine::KeyValueStore>(folder.Path() / "Preferences.json");
        world = std::make_unique<Engine::World>();
    }
    void TearDown() override {
        world.reset();
        MainMenuManager::ClearViewTemplates();
        IngameMenuManager::ClearPanelTemplates();
        LanguageHelper::SetDocument({});
        input().ResetState();
        SDL_Quit();
    }

    static Engine::InputManager& input() { return Engine::InputManager::Instance(); }
    std::filesystem::path Saves() const { return folder.Path() / "saves"; }

    PersistenceManager::Environment Environment() {
        PersistenceManager::Environment env;
        env.saveLocation = Saves();
        env.version = "1.3.1";
        env.productName = "Spatium";
        env.keyValueStore = store.get();
        env.runningProcessNames = nullptr;
        env.quitApplication = [] {};
        return env;
    }

    // The shared managers, kept across scene changes; a settled player unless `fresh`.
    void StartManagers(bool withGameManager = true) {
        managers = world->CreateObject("SharedManagers");
        world->DontDestroyOnLoad(managers);
        persistence = managers->AddComponent<PersistenceManager>(Environment());
        persistence->Settings().Language = Language::English;
        persistence->Settings().HasAskedForPermissions = true;
        if (withGameManager) {
            gameManager = managers->AddComponent<GameManager>();
        } else {
            LanguageHelper::GetXmlLanguageDocument();
        }
    }

    // The main view with the practice views registered, after its first frames.
    MainMenu* OpenMainMenu() {
        RegisterPracticeMenus();
        CreateMainMenuInterface();
        Frames(2);
        return world->FindObjectOfType<MainMenu>();
    }

    void Frame(float dt = 1.0f / 30.0f) { RunFrameWithInput(*world, dt); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }

    Menu* Shown() const { return ShownMenu(*world); }
    template <typename T>
    T* ShownAs() const {
        return dynamic_cast<T*>(Shown());
    }
    Engine::GameObject* Find(const std::string& name) const { return FindLive(*world, name); }
    // Presses a shown button by name and runs a frame; false when there is none.
    bool Press(const std::string& name) {
        if (!PressButton(*world, name)) return false;
        Frame();
        return true;
    }
    bool PopupOpen() const { return world->FindObjectOfType<ConfirmationDialog>() != nullptr; }
    // Presses the only button of the open one-option popup.
    bool ConfirmPopup() {
        ConfirmationDialog* dialog = world->FindObjectOfType<ConfirmationDialog>();
        if (!dialog) return false;
        const auto buttons = dialog->gameObject()->GetComponentsInChildren<Engine::Button>();
        if (buttons.empty()) return false;
        buttons.front()->Press();
        Frames(2);
        return true;
    }

    // Game scenes that only record that they were started.
    void RegisterStandInScene(const std::string& name) {
        world->RegisterScene(name, [this, name](Engine::SceneLoad&) { startedScenes.push_back(name); });
    }
    // Frames until no scene change is under way (at most a few seconds).
    void FinishSceneChange() {
        for (int i = 0; i < 200 && TransitionManager::currentlyLoadingScene(); ++i) Frame();
    }

    Engine::Testing::TempFolder folder;
    std::unique_ptr<Engine::KeyValueStore> store;
    std::unique_ptr<Engine::World> world;
    Engine::GameObject* managers = nullptr;
    PersistenceManager* persistence = nullptr;
    GameManager* gameManager = nullptr;
    std::vector<std::string> startedScenes;
};

}  // namespace Spatium::Testing
