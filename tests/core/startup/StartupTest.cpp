// Start-up: the first-start decision table, the game manager on start, the boot scene and the
// shared managers' object across visits of the main menu.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/language/LanguageHelper.h"
#include "core/language/LanguageSettings.h"
#include "core/rundata/PinataRunData.h"
#include "core/rundata/ShellGameRunData.h"
#include "core/rundata/SubmarineGameRunData.h"
#include "core/startup/BootScene.h"
#include "core/startup/DDOL.h"
#include "core/startup/GameManager.h"
#include "core/startup/SceneNames.h"
#include "core/startup/StartupDecision.h"
#include "core/startup/StartupServices.h"
#include "core/startup/TransitionManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/AppServices.h"
#include "../language/TestAssets.h"

namespace {

using namespace Spatium;

// Checks start-up from the pure decision up to whole scenes. DecideStartup is tried on plain
// states first, then the same choices are seen through a game manager that gets its answers from
// FakeServices. The scene tests share a fixture whose world has a boot scene, a main menu that
// builds the managers' object on each visit, and a game scene without managers. Language settings,
// document and asset path are static state, so the order of set-up and clean-up matters.
TEST(StartupDecisionTest, FirstMenuAndLanguage) {
    struct Case {
        const char* name;
        // Filled by position: stored language, system language, then whether permissions were
        // asked for, a profile is current, and any profile exists.
        StartupState state;
        // Empty means that the stored language is left as it is.
        std::optional<Language> language;
        MenuType menu;
        bool selectFirst;
        bool firstCreation;
    };
    // The rows also fix the order of the questions: language, permissions, current profile, any
    // profile. The first row has everything else in place and still gets the language menu; the
    // fourth has a current profile and still gets the permissions.
    const std::vector<Case> cases = {
        {"first start, system German", {Language::Undefined, "German", true, true, true},
         Language::German, MenuType::LanguageSettingsView, false, false},
        {"first start, system French", {Language::Undefined, "French", false, false, false},
         Language::English, MenuType::LanguageSettingsView, false, false},
        {"first start, system unknown", {Language::Undefined, "Unknown", false, false, false},
         Language::English, MenuType::LanguageSettingsView, false, false},
        {"permissions not confirmed", {Language::German, "German", false, true, true},
         std::nullopt, MenuType::PermissionsSettingsView, false, false},
        {"current profile", {Language::English, "English", true, true, true},
         std::nullopt, MenuType::MainView, false, false},
        {"profiles but none current", {Language::English, "English", true, false, true},
         std::nullopt, MenuType::MainView, true, false},
        {"no profiles", {Language::German, "English", true, false, false},
         std::nullopt, MenuType::AddProfileView, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const StartupDecision decision = DecideStartup(c.state);
        EXPECT_EQ(decision.languageToSet, c.language);
        EXPECT_EQ(decision.firstMenu, c.menu);
        EXPECT_EQ(decision.selectFirstProfile, c.selectFirst);
        EXPECT_EQ(decision.firstProfileCreation, c.firstCreation);
    }
}

TEST(SceneNamesTest, GameScenesCarryTheModeAndA3DPrefixForFullSpace) {
    EXPECT_EQ(GameSceneName(AxisType::X, 5), "Game5");
    EXPECT_EQ(GameSceneName(AxisType::XY, 1), "Game1");
    EXPECT_EQ(GameSceneName(AxisType::ZY, 42), "Game42");
    EXPECT_EQ(GameSceneName(AxisType::XYZ, 1), "3D-Game1");

    // This overload takes both parts from the record: the axis set gives the prefix and the
    // record's mode the number, so a shell game with XYZ becomes "3D-Game42".
    PinataRunData pinata;
    pinata.SetAxisType(AxisType::Z);
    EXPECT_EQ(GameSceneName(pinata), "Game5");
    SubmarineGameRunData submarine;
    submarine.SetAxisType(AxisType::XYZ);
    EXPECT_EQ(GameSceneName(submarine), "3D-Game1");
    ShellGameRunData shell;
    shell.SetAxisType(AxisType::XYZ);
    EXPECT_EQ(GameSceneName(shell), "3D-Game42");
}

// Stands in for stored data with plain fields that a test changes before loading a scene. By
// default permissions are confirmed and profiles exist, but none is current.
class FakeServices : public StartupServices {
public:
    bool HasAskedForPermissions() const override { return asked; }
    bool HasCurrentProfile() const override { return current; }
    bool HasAnyProfile() const override { return any; }
    // Makes a profile current as a real selection would, and counts the calls so that a test can
    // tell one selection from none or several.
    void SelectFirstProfile() override { ++selected, current = true; }
    std::string SystemLanguage() const override { return system; }

    bool asked = true;
    bool current = false;
    bool any = true;
    int selected = 0;
    std::string system = "German";
};

// The main menu scene hands out the address of services and the language helper that of language,
// so both members must outlive their use. Tests change these members first and load a scene
// afterwards, because the game manager decides when it starts.
class StartupSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        Testing::UseSourceAssets();
        // A known starting value, so the rate seen after start-up does not depend on earlier
        // tests.
        Engine::Time::SetTargetFrameRate(60);
        LanguageHelper::SetLanguageSettings(&language);
        RegisterBootScene(world);
        world.RegisterScene(kMainMenuScene, [this](Engine::SceneLoad&) {
            // Runs on every visit to the menu, so a second visit makes a second managers' object.
            CreateSharedManagersObject(&services);
            Engine::GameObject::Create("MainMenuPanel");
            ++mainMenuBuilds;
        });
        world.RegisterScene("Game5", [](Engine::SceneLoad&) { Engine::GameObject::Create("PinataGame"); });
    }
    void TearDown() override {
        // The helper must let go of language before the fixture is destroyed.
        LanguageHelper::SetLanguageSettings(nullptr);
        LanguageHelper::SetDocument({});
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.RunFrame(0.02f);
    }

    MemoryLanguageSettings language;
    FakeServices services;
    int mainMenuBuilds = 0;
    // Declared last and so destroyed first, while the services and settings its components point
    // to still exist.
    Engine::World world;
};

TEST_F(StartupSceneTest, BootGoesStraightToTheMainMenuWhereTheGameManagerDecides) {
    world.LoadScene(kBootScene);
    // Leaves frames for the boot scene, the change to the main menu and the start of its managers.
    Frames(4);
    EXPECT_EQ(world.activeSceneName(), kMainMenuScene);
    ASSERT_NE(GameManager::Instance(), nullptr);
    EXPECT_EQ(Engine::Time::targetFrameRate(), GameManager::kTargetFrameRate);
    // First start on a German system: German texts, the language menu first.
    EXPECT_EQ(language.GetLanguage(), Language::German);
    EXPECT_EQ(GameManager::Instance()->MenuToOpenInMainMenu(), MenuType::LanguageSettingsView);
    EXPECT_EQ(LanguageHelper::GetText("standard_Back"), "Zurück");
    // A profile exists and none is current, yet none is selected: the language question comes
    // first.
    EXPECT_EQ(services.selected, 0);
    EXPECT_TRUE(Engine::Templates::Has(TransitionManager::kDefaultLoadingTemplate));
}

TEST_F(StartupSceneTest, ProfilesWithoutACurrentOneMakeTheFirstCurrent) {
    // With a language stored, the decision goes on to the profiles.
    language.SetLanguage(Language::English);
    world.LoadScene(kMainMenuScene);
    Frames(3);
    ASSERT_NE(GameManager::Instance(), nullptr);
    EXPECT_EQ(services.selected, 1);
    EXPECT_EQ(GameManager::Instance()->MenuToOpenInMainMenu(), MenuType::MainView);
    EXPECT_FALSE(GameManager::Instance()->FirstProfileCreation());
    EXPECT_EQ(LanguageHelper::GetText("standard_Back"), "Back");
}

TEST_F(StartupSceneTest, WithoutStoredDataTheFirstProfileIsCreated) {
    language.SetLanguage(Language::English);
    // No profile is current by default either, so creating one is the remaining choice.
    services.any = false;
    world.LoadScene(kMainMenuScene);
    Frames(3);
    ASSERT_NE(GameManager::Instance(), nullptr);
    EXPECT_TRUE(GameManager::Instance()->FirstProfileCreation());
    EXPECT_EQ(GameManager::Instance()->MenuToOpenInMainMenu(), MenuType::AddProfileView);
}

TEST_F(StartupSceneTest, AMissingLanguageFileStillLeavesTheFirstMenuChosen) {
    language.SetLanguage(Language::English);
    // Drops any document that is already loaded; otherwise its texts could hide the missing file.
    LanguageHelper::SetDocument({});
    const std::filesystem::path empty = std::filesystem::temp_directory_path() / "spatium-no-assets";
    std::filesystem::create_directories(empty);
    Engine::AppServices::SetStreamingAssetsPath(empty);
    services.any = false;
    world.LoadScene(kMainMenuScene);
    Frames(3);  // the error is logged by the frame loop
    ASSERT_NE(GameManager::Instance(), nullptr);
    // The failed load must not keep the game manager from choosing a menu, or the main menu would
    // have nothing to open.
    EXPECT_EQ(GameManager::Instance()->MenuToOpenInMainMenu(), MenuType::AddProfileView);
    EXPECT_TRUE(LanguageHelper::Document().Empty());
    // The asset path is static, so the real one is put back for later tests.
    Testing::UseSourceAssets();
}

TEST_F(StartupSceneTest, TheSharedManagersLiveOnceAcrossSceneChanges) {
    world.LoadScene(kMainMenuScene);
    Frames(3);
    // A handle turns false when its object is destroyed, where a raw pointer would dangle after
    // the scene changes.
    Engine::Handle<GameManager> first = GameManager::Instance();
    ASSERT_TRUE(first);
    // Marks this instance: with the services as set up, a newly started manager would not choose
    // this menu.
    first->SetMenuToOpenInMainMenu(MenuType::PracticeView);

    world.LoadScene("Game5");
    Frames(2);
    EXPECT_EQ(GameManager::Instance(), first.Get());
    EXPECT_EQ(GameManager::Instance()->MenuToOpenInMainMenu(), MenuType::PracticeView);

    // Back in the main menu its new managers' object removes itself; the first stays.
    world.LoadScene(kMainMenuScene);
    Frames(3);
    // Proves that the menu scene really was built twice, so a second managers' object did exist
    // for a while.
    EXPECT_EQ(mainMenuBuilds, 2);
    EXPECT_EQ(GameManager::Instance(), first.Get());
    EXPECT_EQ(DDOL::Instance()->gameObject(), first->gameObject());
    // Counted in both places, since the survivor is in the persistent scene while a leftover
    // duplicate could still be a root of the active one.
    int managerObjects = 0;
    for (Engine::GameObject* root : world.RootObjects(Engine::World::kPersistentScene)) {
        managerObjects += root->name() == "SharedManagers" ? 1 : 0;
    }
    for (Engine::GameObject* root : world.RootObjects(world.activeSceneId())) {
        managerObjects += root->name() == "SharedManagers" ? 1 : 0;
    }
    EXPECT_EQ(managerObjects, 1);
    EXPECT_EQ(GameManager::Instance()->MenuToOpenInMainMenu(), MenuType::PracticeView);
}

}  // namespace
