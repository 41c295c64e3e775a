/*
 * Runs the file helpers on real files in temporary folders: atomic writing, moving a file aside,
 * reading and wildcard matching. The tests compare contents as well as folder listings, because a
 * leftover temporary file or an overwritten copy shows up only in the listing. Failures are
 * expected as filesystem_error, except in the logging variant, which returns an empty optional.
 */
#include "engine/platform/FileHelpers.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "support/TempFolder.h"

namespace fs = std::filesystem;
using Engine::Testing::TempFolder;

namespace {

// Returns bare names without descending into subfolders; the set makes comparisons independent of
// the order in which the directory is listed.
std::set<std::string> FileNames(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

}  // namespace

TEST(WriteFileAtomically, CreatesAndReplacesWithExactBytesAndLeavesNoTemporaryFile) {
    TempFolder folder;
    const fs::path file = folder / "profile_a.psop";
    // The length must be given: the text starts with a zero byte, where a plain C string would
    // end. The count is 1 + 1 + 4 + 1 = 7 bytes.
    const std::string first("\x00\x01zwei\xff", 7);
    Engine::WriteFileAtomically(file, first);
    EXPECT_EQ(Engine::ReadFile(file), first);

    Engine::WriteFileAtomically(file, "second, longer content");
    EXPECT_EQ(Engine::ReadFile(file), "second, longer content");
    Engine::WriteFileAtomically(file, "");
    EXPECT_EQ(Engine::ReadFile(file), "");
    EXPECT_EQ(FileNames(folder.Path()), std::set<std::string>{"profile_a.psop"});
}

TEST(WriteFileAtomically, FailureThrowsAndLeavesTheOldFile) {
    TempFolder folder;
    EXPECT_THROW(Engine::WriteFileAtomically(folder / "missing/x.pso", "x"), fs::filesystem_error);

    // A folder in the way of the rename: the old entry stays, the temporary file is cleaned up.
    fs::create_directory(folder / "blocked.pso");
    // The inner folder lets the test see that the blocked entry kept its contents, not just its
    // name.
    fs::create_directory(folder / "blocked.pso" / "inside");
    EXPECT_THROW(Engine::WriteFileAtomically(folder / "blocked.pso", "x"), fs::filesystem_error);
    EXPECT_TRUE(fs::is_directory(folder / "blocked.pso" / "inside"));
    EXPECT_EQ(FileNames(folder.Path()), std::set<std::string>{"blocked.pso"});
}

TEST(MoveAside, RenamesWithUtcStampAndNeverOverwrites) {
    TempFolder folder;
    const fs::path file = folder / "GameSettings.pso";
    std::vector<fs::path> moved;
    // Three quick rounds usually fall within the same second, so the time stamp alone cannot keep
    // the names apart; the pattern below therefore allows a numeric suffix.
    for (int i = 0; i < 3; ++i) {
        Engine::WriteFileAtomically(file, "content " + std::to_string(i));
        moved.push_back(Engine::MoveAside(file));
        EXPECT_FALSE(fs::exists(file));
    }
    const std::regex pattern(R"(GameSettings\.pso\.unreadable-\d{8}T\d{6}Z(-\d+)?)");
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(std::regex_match(moved[i].filename().string(), pattern)) << moved[i];
        EXPECT_EQ(moved[i].parent_path(), folder.Path());
        // The numbered content ties every moved file to its round, so a later move that replaced
        // an earlier one would be noticed.
        EXPECT_EQ(Engine::ReadFile(moved[i]), "content " + std::to_string(i));
    }
    EXPECT_EQ(FileNames(folder.Path()).size(), 3u);
}

TEST(MoveAside, MissingFileThrows) {
    TempFolder folder;
    EXPECT_THROW(Engine::MoveAside(folder / "nothing"), fs::filesystem_error);
    EXPECT_FALSE(Engine::MoveAsideAndLog(folder / "nothing", "test").has_value());
}

TEST(ReadFile, MissingFileThrows) {
    TempFolder folder;
    EXPECT_THROW(Engine::ReadFile(folder / "nothing"), fs::filesystem_error);
}

// The pattern must cover the whole name: "*.pso" rejects "profile_1.psop" because a "p" is left
// over. A star may stand for nothing, while a question mark takes exactly one character.
TEST(MatchesWildcard, Patterns) {
    struct Case {
        const char* name;
        const char* pattern;
        bool matches;
    };
    const Case cases[] = {
        {"profile_1_2.psop", "profile_*.psop", true},
        {"profile_.psop", "profile_*.psop", true},
        {"profile_1.psop.unreadable-20260101T000000Z", "profile_*.psop", false},
        {".profile_1.psop.tmp-abc", "profile_*.psop", false},
        {"xprofile_1.psop", "profile_*.psop", false},
        {"GameSettings.pso", "*.pso", true},
        {"profile_1.psop", "*.pso", false},
        {"KeyBindings.xml", "KeyBindings.xml", true},
        {"a.psop", "?.psop", true},
        {"ab.psop", "?.psop", false},
        {"", "*", true},
    };
    for (const auto& c : cases) EXPECT_EQ(Engine::MatchesWildcard(c.name, c.pattern), c.matches) << c.name << " ~ " << c.pattern;
}
