/*
 * Checks the store that keeps one item window per ability and profile on disk, together with a
 * queue of finished sessions waiting for upload. Finishing a session merges its answers into the
 * window and, if uploads are allowed, also writes a session file and a queue entry; either all of
 * this happens or none of it. Loading reads both kinds of files back and moves unreadable ones
 * aside. Ids that become part of a path must be GUIDs. The tests work in a temporary folder and
 * compare memory with the files.
 */
#include "adaptivity_service/PersistenceAdaptivityManager.h"

#include <gtest/gtest.h>

#include <fstream>
#include <limits>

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
// The same id with underscores for dashes, as the profile's folder is named on disk.
constexpr const char* kProfileFolder = "0f8fad5b_d9cb_469f_a165_70867728950e";

class StorageTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Uploads are off to begin with, so a finished session writes just its window. Tests that
        // need the queue switch isDbSavingAllowed on before they finish one.
        service.permissions = {false, false, true};
        storage = service.AddStorage(data.Path());
    }

    fs::path WindowFile(const std::string& ability) const {
        // Windows are kept per profile and ability, the latter by its name. Session files, in
        // contrast, share one folder for all profiles.
        return data / "ItemWindows" / kProfileFolder / ability / "itemWindow.wjson";
    }
    fs::path SessionFolder() const { return data / "ItemWindows" / "DataNotSent"; }
    std::vector<std::string> SessionFiles() const {
        std::vector<std::string> out;
        // The folder does not exist until a session is stored, and iterating over a missing folder
        // would throw.
        if (!fs::exists(SessionFolder())) return out;
        for (const auto& e : fs::directory_iterator(SessionFolder())) out.push_back(e.path().filename().string());
        // Directory order is unspecified, so the names are sorted to make lists comparable.
        std::sort(out.begin(), out.end());
        return out;
    }
    // The default text is a minimal JSON object whose ability, 4, matches the .sjson4 names used
    // below. It goes through SaveFileWrapper, as the stored files do.
    void WriteSessionFile(const std::string& name, const std::string& json = "{\"AbilityType\":4}") {
        fs::create_directories(SessionFolder());
        SaveFileWrapper::Write(SessionFolder() / name, json);
    }

    // Declared before the service, so it is destroyed after it: the folder outlives the storage
    // that works in it.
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
    // Index 5 is the entry of PINATA_MODE1D_X. With no profile set, loading must not fill the
    // emptied slot again, so the ability reports no value rather than 0.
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
    // The ability is stored as its number, 16, while the folder name uses its text.
    EXPECT_EQ(json["abilityType"], 16);
    EXPECT_EQ(json["currentAbility"], 6.5);
    // The file holds five slots even after two answers, with the newest, b, in front.
    ASSERT_EQ(json["changeItemRecords"].size(), 5u);
    EXPECT_EQ(json["changeItemRecords"][0]["TaskId"], "b");
    EXPECT_EQ(json["changeItemRecords"][1]["TaskId"], "a");

    // A second session of the same ability builds on the stored window, also after a reload.
    storage->LoadItemWindows();
    EXPECT_EQ(storage->CurrentAbility(AbilityType::UFO_MODE2D_XZ), 6.5f);
    const auto next = MakeSession(AbilityType::UFO_MODE2D_XZ, {Change("c", AnswerState::Success)}, 7.0f);
    storage->SaveWindowAndSendSession(&next);
    storage->LoadItemWindows();
    // The table is indexed by the ability's number, 16 for UFO_MODE2D_XZ. c comes before b and a
    // of the first session, and two slots are still free.
    const auto& slots = storage->ItemWindows()[16]->ChangeItemRecords();
    ASSERT_EQ(slots.size(), 5u);
    EXPECT_EQ(slots[0]->TaskId, "c");
    EXPECT_EQ(slots[1]->TaskId, "b");
    EXPECT_EQ(slots[2]->TaskId, "a");
    EXPECT_FALSE(slots[3].has_value());
    EXPECT_EQ(storage->CurrentAbility(AbilityType::UFO_MODE2D_XZ), 7.0f);
    // No temporary files stay behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(WindowFile("UFO_MODE2D_XZ").parent_path()), {}), 1);
}

TEST_F(StorageTest, FinishedSessionIsQueuedWhenUploadsAreAllowed) {
    service.permissions.isDbSavingAllowed = true;
    const auto session = MakeSession(AbilityType::UFO_MODE2D_XZ, {Change("a", AnswerState::Success)});
    storage->SaveWindowAndSendSession(&session);
    // The file name carries all that is needed to queue it again: the session's Guid and, after
    // .sjson, the ability's number.
    ASSERT_EQ(SessionFiles(), std::vector<std::string>{session.Guid + ".sjson16"});
    ASSERT_EQ(storage->dataToSend().size(), 1u);
    const auto& entry = storage->dataToSend().front();
    EXPECT_EQ(entry.ability, AbilityType::UFO_MODE2D_XZ);
    // The queue entry holds the same text as the file, which is the session as ToJson writes it.
    EXPECT_EQ(entry.json, session.ToJson());
    EXPECT_EQ(SaveFileWrapper::Read(entry.file), session.ToJson());
    // A null session is ignored and adds nothing to the queue.
    storage->SaveWindowAndSendSession(nullptr);
    storage->SaveWindowAndSendSession(&session);  // stored again: one file, one entry
    EXPECT_EQ(storage->dataToSend().size(), 1u);
    EXPECT_EQ(SessionFiles().size(), 1u);
}

TEST_F(StorageTest, SessionWhoseGuidIsNotAGuidChangesNothing) {
    service.permissions.isDbSavingAllowed = true;
    auto session = MakeSession(AbilityType::PINATA_MODE1D_X, {Change("a", AnswerState::Success)});
    // The Guid becomes a file name, and this one would lead out of the queue folder. It has to be
    // refused before the window is written, since the answers would otherwise be merged for a
    // session that was never stored.
    session.Guid = "../../escape";
    EXPECT_THROW(storage->SaveWindowAndSendSession(&session), std::invalid_argument);
    EXPECT_FALSE(fs::exists(WindowFile("PINATA_MODE1D_X")));
    EXPECT_TRUE(SessionFiles().empty());
    EXPECT_TRUE(storage->dataToSend().empty());
}

TEST_F(StorageTest, LoadSessionsTakesOnlyWellNamedSessionFiles) {
    const std::string guid = "3f2504e0-4f89-41d3-9a0c-0305e82c3301";
    WriteSessionFile(guid + ".sjson4");                       // pinata: queued
    // The Guid is well formed in this name and the next ones, so each is turned down for its
    // ending alone: a number beyond the abilities, a negative one, none at all, or another
    // extension.
    WriteSessionFile("7c9e6679-7425-40de-944b-e07fc1f90ae7.sjson99");  // no such ability
    WriteSessionFile("not-a-guid.sjson4");
    WriteSessionFile("7c9e6679-7425-40de-944b-e07fc1f90ae7.sjson-1");
    WriteSessionFile("7c9e6679-7425-40de-944b-e07fc1f90ae7.sjson");
    WriteSessionFile("7c9e6679-7425-40de-944b-e07fc1f90ae7.json4");
    // A link to a file outside the folder is never followed.
    SaveFileWrapper::Write(data / "outside.sjson4", "{\"secret\":1}");
    // The link itself has a valid session name, so the name check alone would let it pass.
    fs::create_symlink(data / "outside.sjson4", SessionFolder() / "a2d9b0d8-3b4b-4f0e-8d8e-2f1b1c0c9a11.sjson4");
    const auto before = SessionFiles();

    storage->LoadSessions();
    storage->LoadSessions();  // files already queued are not queued twice
    ASSERT_EQ(storage->dataToSend().size(), 1u);
    // The ability comes from the number at the end of the file name, here 4.
    EXPECT_EQ(storage->dataToSend()[0].ability, AbilityType::PINATA_MODE1D_XYZ);
    EXPECT_EQ(storage->dataToSend()[0].file.filename(), guid + ".sjson4");
    EXPECT_EQ(storage->dataToSend()[0].json, "{\"AbilityType\":4}");
    EXPECT_EQ(SessionFiles(), before);  // files that do not fit are left in place
}

TEST_F(StorageTest, UnreadableFilesAreMovedAsideAndTheRestGoesOn) {
    const std::string broken = "3f2504e0-4f89-41d3-9a0c-0305e82c3301.sjson4";
    // The wrapper can read this file back, but its text does not parse as JSON.
    WriteSessionFile(broken, "{ not json");
    fs::create_directories(WindowFile("PINATA_MODE1D_X").parent_path());
    // Written directly, without SaveFileWrapper, so this file differs from the one above in that
    // its contents never went through the wrapper.
    Engine::WriteFileAtomically(WindowFile("PINATA_MODE1D_X"), "garbage");

    storage->LoadSessions();
    storage->LoadItemWindows();
    EXPECT_TRUE(storage->dataToSend().empty());
    EXPECT_FALSE(fs::exists(SessionFolder() / broken));
    EXPECT_FALSE(fs::exists(WindowFile("PINATA_MODE1D_X")));
    // The old name is gone and yet one file is left in the folder, so it was renamed in place.
    EXPECT_EQ(std::distance(fs::directory_iterator(SessionFolder()), {}), 1);  // moved, not deleted
    EXPECT_EQ(std::distance(fs::directory_iterator(WindowFile("PINATA_MODE1D_X").parent_path()), {}), 1);
    // An unreadable window is replaced by a fresh one that starts at 0, so the ability stays
    // usable.
    EXPECT_EQ(storage->CurrentAbility(AbilityType::PINATA_MODE1D_X), 0.0f);
}

TEST_F(StorageTest, DeletingAProfileRemovesItsWindowsButNotItsQueuedSessions) {
    service.permissions.isDbSavingAllowed = true;
    const auto session = MakeSession(AbilityType::PINATA_MODE1D_X, {Change("a", AnswerState::Success)});
    storage->SaveWindowAndSendSession(&session);
    ASSERT_TRUE(fs::exists(WindowFile("PINATA_MODE1D_X")));

    // Takes the id with dashes and has to find the folder with underscores.
    storage->DeleteItemWindowsForProfile(kProfile);
    EXPECT_FALSE(fs::exists(data / "ItemWindows" / kProfileFolder));
    // The queue folder lies beside the profile folders, so finished sessions can still be uploaded
    // after their profile is gone.
    EXPECT_EQ(SessionFiles().size(), 1u);

    // An id that is not a GUID never decides what is deleted.
    fs::create_directories(data / "keep");
    // Used as a path below ItemWindows, ".." would be the whole data folder and "../keep" the
    // folder made above. Both calls must leave everything in place.
    storage->DeleteItemWindowsForProfile("..");
    storage->DeleteItemWindowsForProfile("../keep");
    EXPECT_TRUE(fs::exists(data / "ItemWindows"));
    EXPECT_TRUE(fs::exists(data / "keep"));
}

TEST_F(StorageTest, ProfileIdThatIsNotAGuidNeverBecomesAPath) {
    // Changed after SetUp, so the windows were already loaded for the valid profile. That is why
    // the ability still reads 0 below.
    service.profileId = "../../elsewhere";
    const auto session = MakeSession(AbilityType::PINATA_MODE1D_X, {Change("a", AnswerState::Success)});
    // Nothing can be stored, and that is a failure, not a quiet success.
    EXPECT_THROW(storage->SaveWindowAndSendSession(&session), std::invalid_argument);
    EXPECT_EQ(storage->CurrentAbility(AbilityType::PINATA_MODE1D_X), 0.0f);
    EXPECT_FALSE(storage->GetDirectory().has_value());
    EXPECT_FALSE(fs::exists(data.Path().parent_path() / "elsewhere"));
    // Not even an empty folder is created for the refused id.
    EXPECT_EQ(std::distance(fs::directory_iterator(data / "ItemWindows"), {}), 0);
}

// A regular file where a folder should be makes a write fail; the finish then changes nothing, in
// memory or on disk, and once the way is clear a retry stores the answers once.
TEST_F(StorageTest, FailedFinishChangesNothingAndItsRetryMergesOnce) {
    struct Case {
        const char* name;
        bool upload;
        AbilityType ability;
        bool blockQueue;  // else the ability's folder
    };
    // The queue case has to come first, because its blocker can only be put in place while no
    // session has created the queue folder. Each case has its own ability, so its window is still
    // empty and its folder does not exist yet.
    const Case cases[] = {
        {"queue folder is a file", true, AbilityType::PINATA_MODE1D_X, true},
        {"ability folder is a file, uploads allowed", true, AbilityType::SHELL_MODE2D_XY, false},
        {"ability folder is a file, no uploads", false, AbilityType::UFO_MODE2D_XZ, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name = Tarvex::ToString(c.ability);
        const fs::path blocker = c.blockQueue ? SessionFolder() : WindowFile(name).parent_path();
        fs::create_directories(blocker.parent_path());
        // The stream is a temporary and closes at the end of the line, so the file is in place
        // before the save.
        std::ofstream(blocker) << "in the way";
        service.permissions.isDbSavingAllowed = c.upload;
        const std::size_t queued = storage->dataToSend().size();
        // While the queue folder is a regular file it cannot be listed. The count is 0 in that
        // case, as no session has been stored before it.
        const std::size_t files = c.blockQueue ? 0 : SessionFiles().size();
        // Refers to the entry in the table, so that the check after the failed call sees the
        // window held in memory.
        const auto& window = storage->ItemWindows()[static_cast<std::size_t>(c.ability)];
        const auto session =
            MakeSession(c.ability, {Change("a", AnswerState::Success), Change("b", AnswerState::Failed)}, 4.5f);

        EXPECT_THROW(storage->SaveWindowAndSendSession(&session), std::exception);
        EXPECT_EQ(storage->CurrentAbility(c.ability), 0.0f);
        // Still without slots: the merge may not show in memory before the files are written, or
        // the retry would merge the answers a second time.
        EXPECT_TRUE(window->ChangeItemRecords().empty());
        EXPECT_EQ(storage->dataToSend().size(), queued);
        EXPECT_FALSE(fs::exists(WindowFile(name)));
        if (!c.blockQueue) {
            // If the window cannot be written, no session file may remain either.
            EXPECT_EQ(SessionFiles().size(), files);
        }

        fs::remove(blocker);
        storage->SaveWindowAndSendSession(&session);
        // Reloaded so that the slots come from the file. Answers merged twice would show as b, a,
        // b, a, which the empty third slot rules out.
        storage->LoadItemWindows();
        const auto& slots = storage->ItemWindows()[static_cast<std::size_t>(c.ability)]->ChangeItemRecords();
        ASSERT_EQ(slots.size(), 5u);
        EXPECT_EQ(slots[0]->TaskId, "b");
        EXPECT_EQ(slots[1]->TaskId, "a");
        EXPECT_FALSE(slots[2].has_value());
        // The queue grows from 0 to 1 and then to 2 over the first two cases and stays at 2 in the
        // third, which has no upload.
        EXPECT_EQ(storage->dataToSend().size(), queued + (c.upload ? 1 : 0));
        EXPECT_EQ(SessionFiles().size(), files + (c.upload ? 1 : 0));
    }
}

TEST_F(StorageTest, NonFiniteAbilityIsNeverWritten) {
    service.permissions.isDbSavingAllowed = true;
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float finalAbility;
        float recordAbility;
    };
    // Two cases spoil the final estimate and two the ability inside a single record, so both
    // places have to be checked. JSON has no form for infinity or NaN, and a stored window could
    // not give such a value back.
    for (const Case c : {Case{inf, 1.0f}, Case{nan, 1.0f}, Case{2.0f, -inf}, Case{2.0f, nan}}) {
        SCOPED_TRACE(testing::Message() << c.finalAbility << " " << c.recordAbility);
        const auto session =
            MakeSession(AbilityType::PINATA_MODE1D_X, {Change("a", AnswerState::Success, c.recordAbility)}, c.finalAbility);
        EXPECT_THROW(storage->SaveWindowAndSendSession(&session), std::invalid_argument);
        // Uploads are on, so the refusal has to come before either file is written and before the
        // table changes.
        EXPECT_FALSE(fs::exists(WindowFile("PINATA_MODE1D_X")));
        EXPECT_TRUE(SessionFiles().empty());
        EXPECT_TRUE(storage->dataToSend().empty());
        EXPECT_EQ(storage->CurrentAbility(AbilityType::PINATA_MODE1D_X), 0.0f);
    }
}

// A file in the queue whose text is JSON but no session object would be posted again and again.
TEST_F(StorageTest, QueueTakesOnlyFilesThatHoldAnObject) {
    const std::string good = "3f2504e0-4f89-41d3-9a0c-0305e82c3301.sjson4";
    const std::vector<std::string> texts = {"42", "[1,2]", "\"text\"", "null", "true"};
    std::vector<std::string> bad;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        // The index completes the last group of the GUID to twelve digits. The names are thus
        // valid, and what gets these files rejected is their content.
        bad.push_back("7c9e6679-7425-40de-944b-e07fc1f90a0" + std::to_string(i) + ".sjson4");
        WriteSessionFile(bad.back(), texts[i]);
    }
    // One proper file in the same folder shows that the rejected ones do not stop the load.
    WriteSessionFile(good);
    storage->LoadSessions();
    ASSERT_EQ(storage->dataToSend().size(), 1u);
    EXPECT_EQ(storage->dataToSend()[0].file.filename(), good);
    for (const std::string& name : bad) EXPECT_FALSE(fs::exists(SessionFolder() / name)) << name;
    // Five renamed files and the good one make six.
    EXPECT_EQ(SessionFiles().size(), texts.size() + 1);  // moved aside beside it, not deleted
}

TEST_F(StorageTest, StoredWindowOfMoreThanFiveSlotsKeepsTheNewestFive) {
    const auto session = MakeSession(AbilityType::PINATA_MODE1D_X, {Change("a", AnswerState::Success)});
    storage->SaveWindowAndSendSession(&session);
    auto json = nlohmann::ordered_json::parse(SaveFileWrapper::Read(WindowFile("PINATA_MODE1D_X")));
    auto& records = json["changeItemRecords"];
    // A copy, taken before the list is cleared. A reference into the list would be left dangling
    // by the clear.
    const auto record = records[0];
    records.clear();
    // Seven slots from t0 to t6. The front of the list is the newest, so loading has to cut t5 and
    // t6 from the end.
    for (int i = 0; i < 7; ++i) {
        records.push_back(record);
        records.back()["TaskId"] = "t" + std::to_string(i);
    }
    SaveFileWrapper::Write(WindowFile("PINATA_MODE1D_X"), json.dump());
    storage->LoadItemWindows();
    const auto& slots = storage->ItemWindows()[static_cast<std::size_t>(AbilityType::PINATA_MODE1D_X)]->ChangeItemRecords();
    ASSERT_EQ(slots.size(), 5u);
    EXPECT_EQ(slots[0]->TaskId, "t0");
    EXPECT_EQ(slots[4]->TaskId, "t4");
}

TEST_F(StorageTest, SecondInstanceRemovesItself) {
    service.world.CreateObject("Other")->AddComponent<PersistenceAdaptivityManager>();
    // The frame gives the new component the chance to find the existing instance and remove
    // itself. The object it was attached to stays, as the lookup below relies on it.
    service.world.RunFrame(0.0f);
    EXPECT_EQ(PersistenceAdaptivityManager::Instance(), storage);
    EXPECT_EQ(service.world.Find("Other")->GetComponent<PersistenceAdaptivityManager>(), nullptr);
}

}  // namespace
}  // namespace Spatium
