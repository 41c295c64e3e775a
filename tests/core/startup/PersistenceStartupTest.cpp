// The game manager on the real persistence manager: a second start with profiles but none
// selected makes the first profile current.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "core/language/LanguageHelper.h"
#include "core/persistence/PersistenceManager.h"
#include "core/startup/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/KeyValueStore.h"
#include "../language/TestAssets.h"

namespace {

using namespace Spatium;
namespace fs = std::filesystem;

// Plays two runs of the application on one temporary folder: the first writes settings and
// profiles without a game manager, the second starts with one and shows what it decides from the
// stored data. Run builds a fresh world each time, so only files under root carry state over. A
// test must therefore save in its first run whatever the second should find.
class PersistenceStartupTest : public ::testing::Test {
protected:
    void SetUp() override {
        Testing::UseSourceAssets();
        std::random_device device;
        // Two random numbers keep test processes running side by side out of each other's folders.
        root = fs::temp_directory_path() / ("spatium-startup-" + std::to_string(device()) + std::to_string(device()));
        fs::create_directories(root);
    }
    void TearDown() override {
        LanguageHelper::SetDocument({});
        std::error_code ignored;
        // The overload with an error code does not throw, so a failed clean-up cannot fail the
        // test.
        fs::remove_all(root, ignored);
    }

    // One run of the application: a world whose managers' object carries both managers.
    template <typename F>
    void Run(bool withGameManager, F&& during) {
        // Declared outside the inner block because the persistence manager holds its address and
        // must be gone first.
        Engine::KeyValueStore store(root / "Preferences.json");
        PersistenceManager::Environment env;
        env.saveLocation = root / "saves";
        env.version = "1.3.1";
        env.productName = "Spatium";
        env.keyValueStore = &store;
        env.runningProcessNames = [] { return std::vector<std::string>{"bash"}; };
        env.quitApplication = [] {};
        {
            // The world and its managers end with this block, before the store is saved.
            Engine::World world;
            Engine::GameObject* managers = Engine::GameObject::Create("SharedManagers");
            auto* persistence = managers->AddComponent<PersistenceManager>(std::move(env));
            if (withGameManager) managers->AddComponent<GameManager>();
            // Gives the components frames in which to start before the test looks at them.
            world.RunFrame(0.02f);
            world.RunFrame(0.02f);
            during(*persistence);
        }
        store.Save();
    }

    fs::path root;
};

TEST_F(PersistenceStartupTest, ProfilesWithoutACurrentOneMakeTheFirstCurrent) {
    Run(false, [](PersistenceManager& persistence) {
        persistence.SetCurrentLanguage(Language::German);
        // Without this the second run would stop at the permissions menu and never come to
        // choosing a profile.
        persistence.Settings().HasAskedForPermissions = true;
        ASSERT_TRUE(persistence.AddProfile("Ada"));
        ASSERT_TRUE(persistence.AddProfile("Bob"));
        // Clears the selection before saving, so the second run finds two profiles and no current
        // one.
        persistence.SetCurrentProfile(nullptr);
        persistence.SaveGlobalSettings();
    });
    Run(true, [](PersistenceManager& persistence) {
        ASSERT_NE(GameManager::Instance(), nullptr);
        ASSERT_NE(persistence.CurrentProfile(), nullptr);
        EXPECT_EQ(persistence.CurrentProfile(), persistence.Profiles().begin()->get());
        EXPECT_EQ(GameManager::Instance()->MenuToOpenInMainMenu(), MenuType::MainView);
        EXPECT_EQ(LanguageHelper::GetText("standard_Back"), "Zurück");
    });
}

TEST_F(PersistenceStartupTest, PermissionsNotYetConfirmedComeFirst) {
    Run(false, [](PersistenceManager& persistence) {
        // Setting a language gets the second run past the language menu; the permissions are left
        // unconfirmed.
        persistence.SetCurrentLanguage(Language::English);
        persistence.SaveGlobalSettings();
    });
    Run(true, [](PersistenceManager&) {
        ASSERT_NE(GameManager::Instance(), nullptr);
        EXPECT_EQ(GameManager::Instance()->MenuToOpenInMainMenu(), MenuType::PermissionsSettingsView);
    });
}

}  // namespace
