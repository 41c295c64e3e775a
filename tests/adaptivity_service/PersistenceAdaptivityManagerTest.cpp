#include "adaptivity_service/PersistenceAdaptivityManager.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/TempFolder.h"
#include "ServiceFixture.h"
#include "SessionFixtures.h"
#include "core/persistence/SaveFileWrapper.h"
#include "engine/platform/FileHelpers.h"

namespace Spatium {
namespace {

namespace fs = std::filesystem;
using namespace Testing;
using Engine::Testing::TempFolder;

constexpr const char* kProfile = "0f8fad5b-d9cb-469f-a165-70867728950e";
constexpr const char* kProfileFolder = "0f8fad5b_d9cb_469f_a165_70867728950e";

class StorageTest : public ::testing::Test {
protected:
    void SetUp() override {
        service.permissions = {false, false, true};
        storage = service.AddStorage(data.Path());
    }

    fs::path WindowFile(const std::string& ability) const {
        return data / "ItemWindows" / kProfileFolder / ability / "itemWindow.wjson";
    }
    fs::path SessionFolder() const { return data / "ItemWindows" / "DataNotSent"; }
    std::vector<std::string> SessionFiles() const {
        std::vector<std::string> out;
        if (!fs::exists(SessionFolder())) return out;
        for (const auto& e : fs::directory_iterator(SessionFolder())) out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }
    void WriteSessionFile(const std::string& name, const std::string& json = "{\"AbilityType\":4}") {
        fs::create_directories(SessionFolder());
        SaveFileWrapper::Write(SessionFolder() / name, json);
    }

    TempFolder data;
    ServiceWorld service;
    PersistenceAdaptivityManager* storage = nullptr;
};

TEST_F(StorageTest, AfterLoadingEveryAbilityHasAWindowStartingAtZero) {
    ASSERT_TRUE(fs::is_directory(data / "ItemWindows"));
    for (std::int32_t value = 0; value < Tarvex::AbilityTypeCount; ++value) {
        EXPECT_EQ(storage->CurrentAbility(static_cast<AbilityType>(value)), 0.0f);
    }
    // Without a current profile the table keeps what it holds.
    service.profileId.reset();
    storage->ItemWindows()[5].reset();
    storage->LoadItemWindows();
    EXPECT_FALSE(storage->CurrentAbility(AbilityType::PINATA_MODE1D_X).has_value());
}

TEST_F(StorageTest, FinishedSessionWritesOnlyTheWindowWhenUploadsAreNotAllowed) {
    const auto session = MakeSession(AbilityType::UFO_MODE2D_XZ,
                                     {Change("a", AnswerState::Success), Change("b", AnswerState::Failed)}, 6.5f);
    storage->SaveWindowAndSendSession(&session);
    EXPECT_TRUE(SessionFiles().empty());
    EXPECT_TRUE(storage->dataToSend().empty());

    const auto json = nlohmann::ordered_json::parse(SaveFileWrapper::Read(WindowFile("UFO_MODE2D_XZ")));
    EXPECT_EQ(json["abilityType"], 16);
    EXPECT_EQ(json["currentAbility"], 6.5);
    ASSERT_EQ(json["changeItemRecords"].size(), 5u);
    EXPECT_EQ(json["changeItemRecords"][0]["TaskId"], "b");
    EXPECT_EQ(json["changeItemRecords"][1]["TaskId"], "a");

    // A second session of the same ability builds on the stored window, also after a reload.
    storage->LoadItemWindows();
    EXPECT_EQ(storage->CurrentAbility(AbilityType::UFO_MODE2D_XZ), 6.5f);
    const auto next = MakeSession(AbilityType::UFO_MODE2D_XZ, {Change("c", AnswerState::Success)}, 7.0f);
    storage->SaveWindowAndSendSession(&next);
    storage->LoadItemWindows();
    const auto& slots = storage->ItemWindows()[16]->ChangeItemRecords();
    ASSERT_EQ(slots.size(), 5u);
    EXPECT_EQ(slots[0]->TaskId, "c");
    EXPECT_EQ(slots[1]->TaskId, "b");
    EXPECT_EQ(slots[2]->TaskId, "a");
    EXPECT_FALSE(slots[3].has_value());
    EXPECT_EQ(storage->CurrentAbility(AbilityType::UFO_MODE2D_XZ), 7.0f);
    // No temporary files stay behind: only the window and the progress charts' session history.
    for (const auto& entry : fs::directory_iterator(WindowFile("UFO_MODE2D_XZ").parent_path())) {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(name == WindowFile("UFO_MODE2D_XZ").filename().string() || name == "sessionEstimates.ejson") << name;
    }
}

TEST_F(StorageTest, FinishedSessionIsQueuedWhenUploadsAreAllowed) {
    service.permissions.isDbSavingAllowed = true;
    const auto session = MakeSession(AbilityType::UFO_MODE2D_XZ, {Change("a", AnswerState::Success)});
    storage->SaveWindowAndSendSession(&session);
    ASSERT_EQ(SessionFiles(), std::vector<std::string>{session.Guid + ".sjson16"});
    ASSERT_EQ(storage->dataToSend().size(), 1u);
    const auto& entry = storage->dataToSend().front();
    EXPECT_EQ(entry.ability, AbilityType::UFO_MODE2D_XZ);
    EXPECT_EQ(entry.json, session.ToJson());
    EXPECT_EQ(SaveFileWrapper::Read(entry.file), session.ToJson());
    storage->SaveWindowAndSendSession(nullptr);
    storage->SaveWindowAndSendSession(&session);  // stored again: one file, one entry
    EXPECT_EQ(storage->dataToSend().size(), 1u);
    EXPECT_EQ(SessionFiles().size(), 1u);
}

TEST_F(StorageTest, SessionWhoseGuidIsNotAGuidChangesNothing) {
    service.permissions.isDbSavingAllowed = true;
    auto session = MakeSession(AbilityType::PINATA_MODE1D_X, {Change("a", AnswerState::Success)});
    session.Guid = "../../escape";
    EXPECT_THROW(storage->SaveWindowAndSendSession(&session), std::invalid_argument);
    EXPECT_FALSE(fs::exists(WindowFile("PINATA_MODE1D_X")));
    EXPECT_TRUE(SessionFiles().empty());
    EXPECT_TRUE(storage->dataToSend().empty());
}

TEST_F(StorageTest, LoadSessionsTakesOnlyWellNamedSessionFiles) {
    const std::string guid = "3f2504e0-4f89-41d3-9a0c-0305e82c3301";
    WriteSessionFile(guid + ".sjson4");                       // pinata: queued
    WriteSessionFile("7c9e6679-7425-40de-944b-e07fc1f90ae7.sjson99");  // no such ability
    WriteSessionFile("not-a-guid.sjson4");
    WriteSessionFile("7c9e6679-7425-40de-944b-e07fc1f90ae7.sjson-1");
    WriteSessionFile("7c9e6679-7425-40de-944b-e07fc1f90ae7.sjson");
    WriteSessionFile("7c9e6679-7425-40de-944b-e07fc1f90ae7.json4");
    // A link to a file outside the folder is never followed.
    SaveFileWrapper::Write(data / "outside.sjson4", "{\"secret\":1}");
    fs::create_symlink(data / "outside.sjson4", SessionFolder() / "a2d9b0d8-3b4b-4f0e-8d8e-2f1b1c0c9a11.sjson4");
    const auto before = SessionFiles();

    storage->LoadSessions();
    storage->LoadSessions();  // files already queued are not queued twice
    ASSERT_EQ(storage->dataToSend().size(), 1u);
    EXPECT_EQ(storage->dataToSend()[0].ability, AbilityType::PINATA_MODE1D_XYZ);
    EXPECT_EQ(storage->dataToSend()[0].file.filename(), guid + ".sjson4");
    EXPECT_EQ(storage->dataToSend()[0].json, "{\"AbilityType\":4}");
    EXPECT_EQ(SessionFiles(), before);  // files that do not fit are left in place
}

TEST_F(StorageTest, UnreadableFilesAreMovedAsideAndTheRestGoesOn) {
    const std::string broken = "3f2504e0-4f89-41d3-9a0c-0305e82c3301.sjson4";
    WriteSessionFile(broken, "{ not json");
    fs::create_directories(WindowFile("PINATA_MODE1D_X").parent_path());
    Engine::WriteFileAtomically(WindowFile("PINATA_MODE1D_X"), "garbage");

    storage->LoadSessions();
    storage->LoadItemWindows();
    EXPECT_TRUE(storage->dataToSend().empty());
    EXPECT_FALSE(fs::exists(SessionFolder() / broken));
    EXPECT_FALSE(fs::exists(WindowFile("PINATA_MODE1D_X")));
    EXPECT_EQ(std::distance(fs::directory_iterator(SessionFolder()), {}), 1);  // moved, not deleted
    EXPECT_EQ(std::distance(fs::directory_iterator(WindowFile("PINATA_MODE1D_X").parent_path()), {}), 1);
    EXPECT_EQ(storage->CurrentAbility(AbilityType::PINATA_MODE1D_X), 0.0f);
}

TEST_F(StorageTest, DeletingAProfileRemovesItsWindowsButNotItsQueuedSessions) {
    service.permissions.isDbSavingAllowed = true;
    const auto session = MakeSession(AbilityType::PINATA_MODE1D_X, {Change("a", AnswerState::Success)});
    storage->SaveWindowAndSendSession(&session);
    ASSERT_TRUE(fs::exists(WindowFile("PINATA_MODE1D_X")));

    storage->DeleteItemWindowsForProfile(kProfile);
    EXPECT_FALSE(fs::exists(data / "ItemWindows" / kProfileFolder));
    EXPECT_EQ(SessionFiles().size(), 1u);

    // An id that is not a GUID never decides what is deleted.
    fs::create_directories(data / "keep");
    storage->DeleteItemWindowsForProfile("..");
    storage->DeleteItemWindowsForProfile("../keep");
    EXPECT_TRUE(fs::exists(data / "ItemWindows"));
    EXPECT_TRUE(fs::exists(data / "keep"));
}

TEST_F(StorageTest, ProfileIdThatIsNotAGuidNeverBecomesAPath) {
    service.profileId = "../../elsewhere";
    const auto session = MakeSession(AbilityType::PINATA_MODE1D_X, {Change("a", AnswerState::Success)});
    storage->SaveWindowAndSendSession(&session);
    EXPECT_FALSE(storage->GetDirectory().has_value());
    EXPECT_FALSE(fs::exists(data.Path().parent_path() / "elsewhere"));
    EXPECT_EQ(std::distance(fs::directory_iterator(data / "ItemWindows"), {}), 0);
}

TEST_F(StorageTest, SecondInstanceRemovesItself) {
    service.world.CreateObject("Other")->AddComponent<PersistenceAdaptivityManager>();
    service.world.RunFrame(0.0f);
    EXPECT_EQ(PersistenceAdaptivityManager::Instance(), storage);
    EXPECT_EQ(service.world.Find("Other")->GetComponent<PersistenceAdaptivityManager>(), nullptr);
}

}  // namespace
}  // namespace Spatium
