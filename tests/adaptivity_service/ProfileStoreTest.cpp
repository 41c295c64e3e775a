// The adaptivity storage together with the real profile store: it follows changes of the current
// profile, deletes a deleted profile's windows, and takes the permissions from the settings.
#include <gtest/gtest.h>

#include "support/TempFolder.h"
#include "SessionFixtures.h"
#include "TestStages.h"
#include "adaptivity_service/RiriZiziredizuRodaruz.h"
#include "adaptivity_service/AdaptivityServices.h"
#include "adaptivity_service/NetworkManager.h"
#include "adaptivity_service/PersistenceAdaptivityManager.h"
#include "core/persistence/PersistenceManager.h"
#include "engine/core/World.h"
#include "engine/platform/AppServices.h"
#include "engine/platform/KeyValueStore.h"

namespace Spatium {
namespace {

namespace fs = std::filesystem;
using namespace Testing;
using Engine::Testing::TempFolder;

// Puts the real PersistenceManager and the adaptivity services on one object, so the profile id
// and the permissions the storage sees are those of the profile store, not values a test feeds in.
// Each test starts with Ann as the current profile.
class ProfileStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The data path is set before the components exist, because window files and profiles must
        // both land in this test's temporary folder.
        Engine::AppServices::SetPersistentDataPath(data.Path());
        PersistenceManager::Environment env;
        env.saveLocation = data.Path();
        env.version = "1.3.0";
        env.productName = "Spatium";
        env.keyValueStore = &store;
        env.runningProcessNames = [] { return std::vector<std::string>{"spatium"}; };
        // An empty quit handler keeps the test process alive should the store ask the application
        // to quit.
        env.quitApplication = [] {};
        Engine::GameObject* managers = world.CreateObject("Managers");
        profiles = managers->AddComponent<PersistenceManager>(std::move(env));
        AddAdaptivityServices(*managers);
        storage = PersistenceAdaptivityManager::Instance();
        ASSERT_TRUE(profiles->AddProfile("Ann"));
        // Ann is added before this first frame, so the storage already finds a current profile
        // when it starts.
        world.RunFrame(0.0f);  // the storage starts
    }

    // Looks the profile up by name and dereferences the result unchecked, so the name must belong
    // to an existing profile. The folder is named after the sanitised profile id, not after the
    // name.
    fs::path WindowFolder(const std::string& profileName) const {
        return data / "ItemWindows" /
               PersistenceAdaptivityManager::SanitizePathGuid(profiles->Profiles().Find(profileName)->profileId);
    }

    // The order of these members matters: the store's path is built from data, and the profile
    // store holds a bare pointer to store. Destruction runs backwards, so the world with its
    // components goes first and the folder last.
    TempFolder data;
    Engine::KeyValueStore store{data / "Preferences.json"};
    Engine::World world;
    PersistenceManager* profiles = nullptr;
    PersistenceAdaptivityManager* storage = nullptr;
};

TEST_F(ProfileStoreTest, WindowsFollowTheCurrentProfile) {
    const auto session = MakeSession(AbilityType::PINATA_MODE1D_X, {Change("a", AnswerState::Success)}, 4.0f);
    storage->SaveWindowAndSendSession(&session);
    EXPECT_TRUE(fs::exists(WindowFolder("Ann") / "PINATA_MODE1D_X" / "itemWindow.wjson"));

    ASSERT_TRUE(profiles->AddProfile("Bob"));  // Bob becomes current
    // Bob has no window yet and reads 0; the 4 saved for Ann must not carry over, and must be back
    // once she is current again.
    EXPECT_EQ(storage->CurrentAbility(AbilityType::PINATA_MODE1D_X), 0.0f);
    profiles->SetCurrentProfile(profiles->Profiles().Find("Ann"));
    EXPECT_EQ(storage->CurrentAbility(AbilityType::PINATA_MODE1D_X), 4.0f);
}

TEST_F(ProfileStoreTest, SessionsCarryTheCurrentProfilesIdAndStartFromItsWindow) {
    RiriZiziredizuRodaruz manager;
    TestGenerator generator(AbilityType::PINATA_MODE1D_X, 3, 2);
    manager.InitializeSession(AbilityType::PINATA_MODE1D_X, 0.0f, generator);
    manager.NextItem(AbilityType::PINATA_MODE1D_X);
    manager.SetItemOutcome(AbilityType::PINATA_MODE1D_X, AnswerState::Success);
    const auto finished = manager.FinishSession(AbilityType::PINATA_MODE1D_X);
    EXPECT_EQ(finished->ProfileId, profiles->CurrentProfile()->profileId);

    ASSERT_TRUE(profiles->AddProfile("Bob"));
    manager.InitializeSession(AbilityType::PINATA_MODE1D_X, 0.0f, generator);
    EXPECT_TRUE(manager.Session(AbilityType::PINATA_MODE1D_X).AnsweredItems().empty());  // Bob has no window
    // Bob's session has to be closed here, since opening a second session for an ability that
    // still has one raises.
    manager.FinishAllSessions();
    profiles->SetCurrentProfile(profiles->Profiles().Find("Ann"));
    // Every GenerateStages call makes new stage and item objects, so Ann's one answer can only be
    // recognised through her stored window. The new items have the same task ids as the earlier
    // ones, such as "stage0-0".
    TestGenerator again(AbilityType::PINATA_MODE1D_X, 3, 2);
    manager.InitializeSession(AbilityType::PINATA_MODE1D_X, 0.0f, again);
    EXPECT_EQ(manager.Session(AbilityType::PINATA_MODE1D_X).AnsweredItems().size(), 1u);  // Ann's answer
}

TEST_F(ProfileStoreTest, UploadPermissionsComeFromTheSettings) {
    const auto first = MakeSession(AbilityType::PINATA_MODE1D_X, {Change("a", AnswerState::Success)});
    storage->SaveWindowAndSendSession(&first);
    // Saving is not allowed until the settings say so: the window may be written, but nothing is
    // queued for upload.
    EXPECT_TRUE(storage->dataToSend().empty());
    EXPECT_FALSE(NetworkManager::Instance()->IsSavingAllowedWithCurrentConnection());

    profiles->Settings().IsDbSavingAllowed = true;
    const auto second = MakeSession(AbilityType::PINATA_MODE1D_X, {Change("b", AnswerState::Success)});
    storage->SaveWindowAndSendSession(&second);
    // The count is 1, not 2: the session saved before the permission was given is not queued
    // afterwards.
    EXPECT_EQ(storage->dataToSend().size(), 1u);
    // With the probe reporting no local network, the Wi-Fi-only setting alone decides: off allows
    // saving, on refuses it.
    NetworkManager::Instance()->SetLocalNetworkProbe([] { return false; });
    EXPECT_TRUE(NetworkManager::Instance()->IsSavingAllowedWithCurrentConnection());
    profiles->Settings().IsDbSavingAllowedViaWifiOnly = true;
    EXPECT_FALSE(NetworkManager::Instance()->IsSavingAllowedWithCurrentConnection());
}

TEST_F(ProfileStoreTest, DeletingAProfileDeletesItsWindowsAndKeepsItsQueuedSessions) {
    profiles->Settings().IsDbSavingAllowed = true;
    const auto session = MakeSession(AbilityType::PINATA_MODE1D_X, {Change("a", AnswerState::Success)});
    storage->SaveWindowAndSendSession(&session);
    // The path is worked out before the deletion, because WindowFolder needs the profile to be
    // found.
    const fs::path folder = WindowFolder("Ann");
    ASSERT_TRUE(fs::exists(folder));
    profiles->DeleteProfile("Ann");
    EXPECT_FALSE(fs::exists(folder));
    // The queued session's file lies outside the profile's window folder and so outlives it.
    EXPECT_TRUE(fs::exists(storage->dataToSend().at(0).file));
}

}  // namespace
}  // namespace Spatium
