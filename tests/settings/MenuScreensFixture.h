#pragma once
// The main-menu interface in a headless world: real save files in a temporary folder, the real
// language files, the persistence and game managers, and the menu templates of the game. Tests
// press buttons, push keys and answer popups like a player.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <SDL.h>

#include "core/language/LanguageHelper.h"
#include "core/persistence/PersistenceManager.h"
#include "core/persistence/SaveFileWrapper.h"
#include "core/startup/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/InputManager.h"
#include "engine/platform/AppServices.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "support/MenuScreenQueries.h"
#include "support/TempFolder.h"
#include "ui/menus/ConfirmationDialog.h"
#include "ui/menus/IngameMenuManager.h"
#include "ui/menus/MainMenuManager.h"
#include "ui/menus/Menu.h"
#include "ui/menus/MenuManager.h"

namespace Spatium::Testing {


// The game's own achievement list (assets/achievements.json).
inline std::vector<Achievement> GameAchievements() {
    return LoadAchievements(std::filesystem::path(SPATIUM_SOURCE_DIR) / "assets" / "achievements.json",
                            static_cast<std::int32_t>(Profile::kAchievementCount) - 1);
}

class MenuScreensFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
        input().ResetState();
        input().SetScreenSize({1920.0f, 1080.0f});
        Engine::AppServices::SetPersistentDataPath(folder.Path() / "data");
        Engine::AppServices::SetStreamingAssetsPath(std::string(SPATIUM_SOURCE_DIR) + "/assets");
        store = std::make_unique<Engine::KeyValueStore>(folder.Path() / "Preferences.json");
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
    static Engine::EventSystem* eventSystem() { return Engine::EventSystem::current(); }
    std::filesystem::path Saves() const { return folder.Path() / "saves"; }

    // The shared managers, as the application creates them.
    PersistenceManager& StartManagers(bool withGameManager = true) {
        world = std::make_unique<Engine::World>();
        PersistenceManager::Environment env;
        env.saveLocation = Saves();
        env.version = "1.3.1";
        env.productName = "Spatium";
        env.keyValueStore = store.get();
        env.runningProcessNames = nullptr;
        env.quitApplication = [] {};
        if (withAchievements) env.achievements = GameAchievements();
        managers = Engine::GameObject::Create("SharedManagers");
        persistence = managers->AddComponent<PersistenceManager>(std::move(env));
        if (withGameManager) {
            gameManager = managers->AddComponent<GameManager>();
        } else {
            LanguageHelper::GetXmlLanguageDocument();
        }
        return *persistence;
    }

    // The main menu scene's interface; the manager opens the main view (and what the game
    // manager chose) in the first frame.
    void OpenMainMenu() {
        CreateMainMenuInterface();
        Frame();
        Frame();
    }

    void Frame(float dt = 1.0f / 30.0f) { RunFrameWithInput(*world, dt); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // A key pressed in one frame and released in the next.
    void Tap(SDL_Keycode key) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        SDL_PushEvent(&e);
        Frame();
        e.type = SDL_KEYUP;
        SDL_PushEvent(&e);
        Frame();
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
    // Answers the open popup with its second button ("yes") or its first ("no").
    bool Answer(bool yes) {
        ConfirmationDialog* dialog = world->FindObjectOfType<ConfirmationDialog>();
        if (!dialog) return false;
        const auto buttons = dialog->gameObject()->GetComponentsInChildren<Engine::Button>();
        const std::size_t index = yes ? 1 : 0;
        if (buttons.size() <= index) return false;
        buttons[index]->Press();
        Frames(2);
        return true;
    }
    bool PopupOpen() const { return world->FindObjectOfType<ConfirmationDialog>() != nullptr; }

    // The settings as the file on disk holds them.
    GameSettings SavedSettings() const {
        GameSettings settings;
        settings.ReadJson(GameSettings::Json::parse(SaveFileWrapper::Read(Saves() / "GameSettings.pso")));
        return settings;
    }

    // Set before StartManagers: the profile store gets the game's achievement list.
    bool withAchievements = false;
    Engine::Testing::TempFolder folder;
    std::unique_ptr<Engine::KeyValueStore> store;
    std::unique_ptr<Engine::World> world;
    Engine::GameObject* managers = nullptr;
    PersistenceManager* persistence = nullptr;
    GameManager* gameManager = nullptr;
};

}  // namespace Spatium::Testing
