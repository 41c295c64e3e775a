// Start-up, settings and profile operations of the persistence manager on real files.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "common/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/FileHelpers.h"
#include "PersistenceFixture.h"

namespace {

using namespace Spatium;
namespace fs = std::filesystem;
using Testing::FileNames;

// Both are well-formed GUIDs, because a profile file whose id is not one is moved aside at
// start-up.
constexpr const char* kIdA = "0f8fad5b-d9cb-469f-a165-70867728950e";
constexpr const char* kIdB = "7c9e6679-7425-40de-944b-e07fc1f90ae7";

class PersistenceManagerTest : public Testing::PersistenceFixture {
protected:
    // Asks Profile for the name instead of repeating the naming rule here. Only the id is set, as
    // the file name does not depend on the player's name.
    std::string FileOf(const char* id) {
        Profile p;
        p.profileId = id;
        return p.GetFileName();
    }
    int CountUnreadable() {
        int n = 0;
        // The comparison gives 0 or 1, so the sum is the number of names that carry the mark of a
        // file moved aside.
        for (const auto& name : FileNames(Saves())) n += name.find(".unreadable-") != std::string::npos;
        return n;
    }
};

// A reset never destroys anything: the saves move into "reset-<UTC time>" beside them. Profiles
// without a stored version (a deleted or damaged settings file) are kept where they are.
TEST_F(PersistenceManagerTest, VersionTableDecidesTheReset) {
    // The border lies above 1.2.5 and not above 1.3.0. "1.10.0" is kept because the parts are
    // compared as numbers: as text it would sort before "1.3.0" and be reset. A version of two
    // parts, such as "1.2", is accepted too.
    const struct {
        std::optional<std::string> stored;
        bool reset;
    } cases[] = {
        {std::nullopt, false}, {"1.2.5", true}, {"1.2", true},   {"1.0.3", true}, {"1.1.0", true},
        {"1.3.0", false},      {"2.0", false},  {kVersion, false}, {"1.10.0", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.value_or("(none)"));
        // The manager of the previous case saves when it ends. Left to the Stop inside Start, that
        // save would land in the folder prepared for this case.
        Stop();
        fs::remove_all(Saves());
        // The version is kept in this file outside the save folder, so emptying the folder alone
        // would leave the previous case's version behind.
        fs::remove(StoreFile());
        PrepareFolder(c.stored);
        WriteProfileFile(FileOf(kIdA), ProfileJson("Anna", kIdA));
        std::ofstream(Saves() / "KeyBindings.xml") << "<bindings/>";
        // An empty nested folder shows that whole directory trees are moved, not only files.
        fs::create_directories(Saves() / "ItemWindows" / "x");

        Start();
        EXPECT_EQ(manager->Profiles().size(), c.reset ? 0u : 1u);
        EXPECT_EQ(fs::exists(Saves() / "KeyBindings.xml"), !c.reset);
        EXPECT_EQ(fs::exists(Saves() / "ItemWindows"), !c.reset);
        EXPECT_EQ(log.Contains("saves reset"), c.reset);
        std::vector<fs::path> resets;
        for (const auto& e : fs::directory_iterator(Saves())) {
            // rfind with position 0 matches only at the beginning, so this asks whether the name
            // starts with "reset-".
            if (e.path().filename().string().rfind("reset-", 0) == 0) resets.push_back(e.path());
        }
        // Stops the test on a wrong count, because resets[0] is read below.
        ASSERT_EQ(resets.size(), c.reset ? 1u : 0u);
        if (c.reset) {
            EXPECT_TRUE(fs::exists(resets[0] / FileOf(kIdA)));
            EXPECT_TRUE(fs::exists(resets[0] / "KeyBindings.xml"));
            EXPECT_TRUE(fs::is_directory(resets[0] / "ItemWindows" / "x"));
        }
        // Read by a new store, so from disk. The running version is recorded whether or not there
        // was a reset, and a newer one such as "2.0" is replaced as well.
        EXPECT_EQ(Engine::KeyValueStore(StoreFile()).GetString("ProjectVersion"), kVersion);
        // Otherwise the "saves reset" line of one case would still be found in the next.
        log.lines.clear();
    }
}

// No stored version and no profile: the other files are still only moved aside, never deleted.
TEST_F(PersistenceManagerTest, ResetWithoutProfilesMovesTheRestAside) {
    // The first row of the version table also has no stored version but keeps everything, because
    // there is a profile. Here none exists, so the reset goes ahead.
    PrepareFolder(std::nullopt);
    std::ofstream(Saves() / "KeyBindings.xml") << "<bindings/>";
    Start();
    EXPECT_FALSE(fs::exists(Saves() / "KeyBindings.xml"));
    std::size_t moved = 0;
    // Searches all levels, since the name of the target folder contains the time and is not known
    // here.
    for (const auto& e : fs::recursive_directory_iterator(Saves())) moved += e.path().filename() == "KeyBindings.xml";
    EXPECT_EQ(moved, 1u);
}

TEST_F(PersistenceManagerTest, AnUnreadableVersionStoreKeepsTheSaves) {
    PrepareFolder();
    WriteProfileFile(FileOf(kIdA), ProfileJson("Anna", kIdA));
    // Overwrites the valid store just prepared. An unreadable version counts like a missing one,
    // and with a profile present that means no reset.
    std::ofstream(StoreFile(), std::ios::trunc) << "{ not json";
    Start();
    EXPECT_EQ(manager->Profiles().size(), 1u);
    EXPECT_FALSE(log.Contains("saves reset"));
    EXPECT_EQ(Engine::KeyValueStore(StoreFile()).GetString("ProjectVersion"), kVersion);
}

// The folder is not prepared, so the first start has to create it. The second Start ends the first
// manager and reads everything from the files again.
TEST_F(PersistenceManagerTest, FirstRunInANewFolderKeepsItsSavesOnTheNextStart) {
    Start();
    EXPECT_TRUE(fs::is_directory(Saves()));
    ASSERT_TRUE(manager->AddProfile("Anna"));
    Start();
    ASSERT_NE(manager->CurrentProfile(), nullptr);
    EXPECT_EQ(manager->CurrentProfile()->profileName, "Anna");
}

// With two copies at work, each would overwrite the other's saves, so the later one must neither
// load nor save.
TEST_F(PersistenceManagerTest, SecondRunningCopyQuitsAndTouchesNothing) {
    PrepareFolder();
    WriteProfileFile(FileOf(kIdA), ProfileJson("Anna", kIdA));
    const std::string before = Engine::ReadFile(Saves() / FileOf(kIdA));
    // Two of these count as the program: upper and lower case and the ".exe" ending make no
    // difference. "spatium-tools" does not count, as the later list with one "spatium" starts
    // normally.
    processes = std::vector<std::string>{"spatium", "Spatium.exe", "spatium-tools"};
    Start();
    EXPECT_EQ(quitCalls, 1);
    EXPECT_TRUE(manager->IsQuitting());
    EXPECT_TRUE(manager->Profiles().empty());
    // The exit save must be skipped as well. Saving profiles deletes profile files that belong to
    // no loaded profile, and this manager has loaded none, so Anna's file would go.
    Stop();
    EXPECT_EQ(FileNames(Saves()), std::vector<std::string>{FileOf(kIdA)});
    EXPECT_EQ(Engine::ReadFile(Saves() / FileOf(kIdA)), before);

    // One copy (this one), or no process list at all: start normally.
    processes = std::vector<std::string>{"spatium", "spatium-tools", "bash"};
    Start();
    EXPECT_EQ(manager->Profiles().size(), 1u);
    // An empty optional stands for a process list that could not be read, which is different from
    // a list without entries.
    processes.reset();
    Start();
    EXPECT_TRUE(log.Contains("PersistenceManager had no access to Processes (that's not a big problem)"));
    EXPECT_EQ(manager->Profiles().size(), 1u);
    // Still the one call from the first start; the two later starts added none.
    EXPECT_EQ(quitCalls, 1);
}

// Ben's file sorts after Anna's, so simply taking the first profile would not pass.
TEST_F(PersistenceManagerTest, StartUpSelectsTheProfileNamedInTheSettings) {
    PrepareFolder();
    WriteProfileFile(FileOf(kIdA), ProfileJson("Anna", kIdA));
    WriteProfileFile(FileOf(kIdB), ProfileJson("Ben", kIdB));
    GameSettings settings;
    settings.CurrentProfile = "Ben";
    SaveFileWrapper::Write(Saves() / "GameSettings.pso", settings.ToJson().dump());

    // Built by hand instead of with Start, because the subscription has to exist before Awake
    // announces the chosen profile.
    manager = std::make_unique<PersistenceManager>(Env());
    int changes = 0;
    auto sub = manager->OnCurrentProfileChanged.Subscribe([&] { ++changes; });
    manager->Awake();
    ASSERT_NE(manager->CurrentProfile(), nullptr);
    // The settings store the name, and the id shows that it led to the right file.
    EXPECT_EQ(manager->CurrentProfile()->profileId, kIdB);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(PersistenceManager::Instance(), manager.get());
}

// Each file fails at a different stage: the wrapping, the JSON syntax, the id, the type of a
// field, and settings that are valid JSON but an array instead of an object. None may stop the
// ones after it.
TEST_F(PersistenceManagerTest, UnreadableFilesAreMovedAsideAndStartUpGoesOn) {
    PrepareFolder();
    WriteProfileFile(FileOf(kIdA), ProfileJson("Anna", kIdA));
    std::ofstream(Saves() / "profile_broken.psop", std::ios::binary) << "not wrapped";
    WriteProfileFile("profile_notjson.psop", "{\"profileName\":");
    // The id becomes part of the file name, so one that contains a path must not be accepted.
    WriteProfileFile("profile_badid.psop", ProfileJson("Eve", "../../etc"));
    // Name and id are fine here; only completedLevels is text where a list is expected.
    WriteProfileFile("profile_wrongtype.psop", R"({"profileName":"Max","profileId":")" + std::string(kIdB) +
                                                   R"(","completedLevels":"all"})");
    SaveFileWrapper::Write(Saves() / "GameSettings.pso", "[1,2,3]");

    Start();
    ASSERT_EQ(manager->Profiles().size(), 1u);
    EXPECT_NE(manager->Profiles().Find("Anna"), nullptr);
    // The settings fall back to their defaults once their file has been moved aside.
    EXPECT_EQ(manager->Settings().Language, Language::Undefined);
    // Four profile files and the settings file.
    EXPECT_EQ(CountUnreadable(), 5);
    EXPECT_TRUE(log.Contains("profileId is not a GUID"));
    // Nothing read is lost at exit either: the moved files stay where they are.
    Stop();
    EXPECT_EQ(CountUnreadable(), 5);
}

TEST_F(PersistenceManagerTest, SecondProfileWithTheSameNameOrIdIsMovedAside) {
    PrepareFolder();
    // Listed in file-name order: the "a" file comes first and is kept.
    WriteProfileFile("profile_a.psop", ProfileJson("Anna", kIdA));
    // Same name but another id, while the next file has another name and the same id. Either clash
    // with the first file is enough.
    WriteProfileFile("profile_b.psop", ProfileJson("Anna", kIdB));
    WriteProfileFile("profile_c.psop", ProfileJson("Other", kIdA));
    Start();
    ASSERT_EQ(manager->Profiles().size(), 1u);
    EXPECT_EQ(manager->Profiles().Find("Anna")->profileId, kIdA);
    EXPECT_EQ(CountUnreadable(), 2);
}

TEST_F(PersistenceManagerTest, ProfileNames) {
    Start();
    // The limit of 20 counts characters, not bytes: ü, ü and ä take two bytes each in UTF-8, which
    // makes the 3 extra bytes.
    const std::string twenty = "Jürgen Müller-Schäfe";  // 20 characters, 23 bytes
    const std::string twentyOne = twenty + "r";
    // The rows build on each other: "Anna" is accepted once and refused the second time. Names
    // differ by case and by a leading space, so "anna" and " Anna" are new. Blank names, including
    // a tab with a wide space, and bytes that are not UTF-8 are refused.
    const struct {
        std::string name;
        bool added;
    } cases[] = {{"", false}, {"  ", false}, {"\t\u3000", false}, {twenty, true}, {"anna", true}, {"Anna", true},
                 {"Anna", false}, {"\xFF\xFE", false}, {" Anna", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(manager->AddProfile(c.name), c.added);
        if (c.added) {
            EXPECT_EQ(manager->CurrentProfile()->profileName, c.name);
        }
    }
    // A name that is too long throws instead of returning false. The try block is there to compare
    // the message, and FAIL catches the case where nothing is thrown.
    try {
        manager->AddProfile(twentyOne);
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Name is too long. This should not be possible with the UI!");
    }
    EXPECT_FALSE(manager->NameAlreadyTaken(twentyOne));
    // The accepted names are the one with 20 characters, "anna", "Anna" and " Anna".
    EXPECT_EQ(manager->Profiles().size(), 4u);

    Start();
    EXPECT_EQ(manager->Profiles().size(), 4u);
    EXPECT_NE(manager->Profiles().Find(twenty), nullptr);
    // Adding a profile makes it the current one, so the last name accepted is the one remembered
    // across the restart.
    EXPECT_EQ(manager->CurrentProfile()->profileName, " Anna");
}

// The list reads the same in the session that made the profiles and after every restart, though
// the files are named by random ids: by name, letters without regard to case.
TEST_F(PersistenceManagerTest, ProfilesAreListedByNameBeforeAndAfterARestart) {
    // Goes through `manager` on every call, because each Start puts a new object there.
    auto names = [this] {
        std::vector<std::string> out;
        for (const auto& profile : manager->Profiles()) out.push_back(profile->profileName);
        return out;
    };
    Start();
    for (const char* name : {"Cleo", "bo", "Ada", "Zoe", "Ben"}) ASSERT_TRUE(manager->AddProfile(name));
    // Comparing plain bytes would put "bo" last, since small letters come after all capitals.
    const std::vector<std::string> listed{"Ada", "Ben", "bo", "Cleo", "Zoe"};
    EXPECT_EQ(names(), listed);
    for (int restart = 0; restart < 3; ++restart) {
        Start();
        EXPECT_EQ(names(), listed) << "after restart " << restart + 1;
    }
    // A renamed profile moves to its new name's place, in the session and after it.
    ASSERT_TRUE(manager->EditProfileName("Zoe", "Anton"));
    // "Zoe" was last; as "Anton" it belongs between "Ada" and "Ben".
    const std::vector<std::string> renamed{"Ada", "Anton", "Ben", "bo", "Cleo"};
    EXPECT_EQ(names(), renamed);
    Start();
    EXPECT_EQ(names(), renamed);
}

TEST_F(PersistenceManagerTest, RenamingTheCurrentProfileKeepsItsFile) {
    Start();
    ASSERT_TRUE(manager->AddProfile("Anna"));
    ASSERT_TRUE(manager->AddProfile("Ben"));
    // Ben was added last and is therefore the current profile.
    const std::string file = manager->CurrentProfile()->GetFileName();

    // Four refusals: a name already taken, an unknown profile, a blank name, and 21 characters,
    // which throws as it does when adding.
    EXPECT_FALSE(manager->EditProfileName("Ben", "Anna"));
    EXPECT_FALSE(manager->EditProfileName("Nobody", "Carl"));
    EXPECT_FALSE(manager->EditProfileName("Ben", " "));
    EXPECT_THROW(manager->EditProfileName("Ben", std::string(21, 'b')), std::invalid_argument);
    ASSERT_TRUE(manager->EditProfileName("Ben", "Benedikt"));

    // The settings refer to the current profile by name, so a rename has to change them too, or
    // the next start would look for "Ben" and find nobody.
    EXPECT_EQ(manager->Settings().CurrentProfile, "Benedikt");
    // The file is named after the id, which a rename leaves alone.
    EXPECT_EQ(manager->CurrentProfile()->GetFileName(), file);
    EXPECT_EQ(manager->Profiles().Find("Ben"), nullptr);
    // The table keeps its order.
    EXPECT_EQ((*std::next(manager->Profiles().begin()))->profileName, "Benedikt");

    Start();
    EXPECT_EQ(manager->CurrentProfile()->profileName, "Benedikt");
    EXPECT_EQ(manager->CurrentProfile()->GetFileName(), file);
    EXPECT_EQ(manager->Profiles().size(), 2u);
}

class RecordingStorage : public IItemWindowStorage {
public:
    // Copies the id into a string, because the view need not stay valid after the call.
    void DeleteItemWindowsForProfile(std::string_view id) override { deleted.emplace_back(id); }
    std::vector<std::string> deleted;
};

TEST_F(PersistenceManagerTest, DeletingTheCurrentProfileRemovesItsFileAndItemWindows) {
    Start();
    RecordingStorage storage;
    manager->SetItemWindowStorage(&storage);
    ASSERT_TRUE(manager->AddProfile("Anna"));
    ASSERT_TRUE(manager->AddProfile("Ben"));
    // Taken before the deletion, after which there is no current profile to ask.
    const std::string id = manager->CurrentProfile()->profileId;
    const std::string file = manager->CurrentProfile()->GetFileName();
    int changes = 0;
    // Subscribed after both profiles were added, so only changes caused by deleting are counted.
    auto sub = manager->OnCurrentProfileChanged.Subscribe([&] { ++changes; });

    // An unknown name is ignored: it raises no event and deletes no item windows, as the counts
    // below show.
    manager->DeleteProfile("Nobody");
    manager->DeleteProfile("Ben");
    EXPECT_EQ(manager->CurrentProfile(), nullptr);
    EXPECT_EQ(manager->Settings().CurrentProfile, "");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(storage.deleted, std::vector<std::string>{id});
    EXPECT_FALSE(fs::exists(Saves() / file));
    // Anna stays but is not made current in Ben's place, and the restart below does not choose her
    // either.
    EXPECT_EQ(manager->Profiles().size(), 1u);

    Start();
    EXPECT_EQ(manager->Profiles().size(), 1u);
    EXPECT_EQ(manager->CurrentProfile(), nullptr);
}

TEST_F(PersistenceManagerTest, SaveProfileNeedsAnId) {
    Start();
    Profile fresh;
    fresh.profileName = "New";
    // The inner block compares the message and throws again, so that EXPECT_THROW can check the
    // type.
    EXPECT_THROW(
        {
            try {
                manager->SaveProfile(fresh);
            } catch (const InvalidOperationError& e) {
                EXPECT_STREQ(e.what(), "Dont save new profiles with this, use save new profile instead");
                throw;
            }
        },
        InvalidOperationError);
    // An id that is present but not a GUID gives a different error from a missing one.
    fresh.profileId = "../outside";
    EXPECT_THROW(manager->SaveProfile(fresh), std::invalid_argument);
    EXPECT_FALSE(fs::exists(folder.Path() / "outside.psop"));
}

TEST_F(PersistenceManagerTest, SettingsChangesAreSaved) {
    Start();
    int languageChanges = 0;
    auto sub = manager->OnLanguageChanged.Subscribe([&] { ++languageChanges; });
    manager->SetCurrentLanguage(Language::German);
    // Setting the same language again must not raise a second event.
    manager->SetCurrentLanguage(Language::German);
    EXPECT_EQ(languageChanges, 1);
    // The height comes first and the width second, as the values read back below show.
    manager->SaveResolution(1080, 1920);
    manager->SetKeepMouseDuringControllerUse(true);
    EXPECT_FALSE(manager->UseKeyboardControllerNavigation());
    EXPECT_FALSE(manager->ShouldShowMouse());

    // Read the file without a clean exit: every change went to disk at once.
    manager.reset();
    GameSettings onDisk;
    onDisk.ReadJson(RunDataJson::Json::parse(SaveFileWrapper::Read(Saves() / "GameSettings.pso")));
    EXPECT_EQ(onDisk.Language, Language::German);
    EXPECT_EQ(onDisk.ResolutionWidth, 1920);
    EXPECT_EQ(onDisk.ResolutionHeight, 1080);
    EXPECT_TRUE(onDisk.KeepMouseDuringControllerUse);
}

// Until Awake the manager holds default settings and no profiles. Writing those would replace the
// saved German with the default language, so the three saves must have no effect.
TEST_F(PersistenceManagerTest, NothingIsWrittenBeforeStartUpReadTheFiles) {
    PrepareFolder();
    GameSettings saved;
    saved.Language = Language::German;
    SaveFileWrapper::Write(Saves() / "GameSettings.pso", saved.ToJson().dump());
    const std::string before = Engine::ReadFile(Saves() / "GameSettings.pso");
    manager = std::make_unique<PersistenceManager>(Env());
    manager->SaveResolution(600, 800);
    manager->SaveGlobalSettings();
    manager->SaveProfiles();
    EXPECT_EQ(Engine::ReadFile(Saves() / "GameSettings.pso"), before);
    // Start-up then takes the language from the untouched file.
    manager->Awake();
    EXPECT_EQ(manager->CurrentLanguage(), Language::German);
}

// The file name does not match the id inside. Saving writes the profile under the name made from
// its id and removes the old file, which would otherwise be a second file with the same name and
// id at the next start.
TEST_F(PersistenceManagerTest, SaveProfilesFilesEveryProfileUnderItsIdAndDropsStrayFiles) {
    PrepareFolder();
    WriteProfileFile("profile_copied_by_hand.psop", ProfileJson("Anna", kIdA));
    Start();
    manager->SaveProfiles();
    // The whole folder is compared, so a left-over of either kind would show.
    EXPECT_EQ(FileNames(Saves()), (std::vector<std::string>{"GameSettings.pso", FileOf(kIdA)}));
    Start();
    EXPECT_NE(manager->Profiles().Find("Anna"), nullptr);
}

TEST_F(PersistenceManagerTest, SecondInstanceRemovesItself) {
    Start();
    Engine::World world;
    Engine::GameObject* object = world.CreateObject("Managers");
    // The first manager is still running, so this one finds the place of the single instance
    // taken.
    auto* second = object->AddComponent<PersistenceManager>(Env());
    world.RunFrame(0.02f);
    EXPECT_EQ(PersistenceManager::Instance(), manager.get());
    // Only the component goes; its object stays and can still be asked.
    EXPECT_EQ(object->GetComponent<PersistenceManager>(), nullptr);
    (void)second;
}

}  // namespace
