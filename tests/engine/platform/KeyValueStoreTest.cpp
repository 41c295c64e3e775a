/*
 * Tests the string store that is backed by a JSON file: changes stay in memory until Save, and a
 * new store on the same path loads them again. A file it cannot use is renamed, not deleted, and
 * the store then starts empty.
 */
#include "engine/platform/KeyValueStore.h"

#include <gtest/gtest.h>

#include "support/TempFolder.h"
#include "engine/platform/FileHelpers.h"

namespace fs = std::filesystem;
using Engine::Testing::TempFolder;

TEST(KeyValueStore, ChangesSurviveSaveAndReload) {
    TempFolder folder;
    const fs::path file = folder / "Preferences.json";
    {
        Engine::KeyValueStore store(file);
        EXPECT_FALSE(store.HasKey("ProjectVersion"));
        EXPECT_EQ(store.GetString("ProjectVersion", "none"), "none");
        store.SetString("ProjectVersion", "1.3.0");
        store.SetString("Other", "ä \"quoted\"");
        // Removed before the first Save, so the key must not reach the file at all.
        store.DeleteKey("Other");
        store.SetString("Kept", "ä \"quoted\"");
        EXPECT_FALSE(fs::exists(file));  // nothing written before Save
        store.Save();
    }
    // A second object has no access to the first one's memory, so its values must come from disk.
    Engine::KeyValueStore reloaded(file);
    EXPECT_EQ(reloaded.GetString("ProjectVersion"), "1.3.0");
    EXPECT_EQ(reloaded.GetString("Kept"), "ä \"quoted\"");
    EXPECT_FALSE(reloaded.HasKey("Other"));
}

TEST(KeyValueStore, UnreadableFileIsMovedAsideAndTheStoreStartsEmpty) {
    // Three ways to be unusable: broken syntax, valid JSON whose root is not an object, and a
    // value that is not a string.
    for (const std::string content : {"{not json", "[1,2]", R"({"ProjectVersion":1})"}) {
        // A fresh folder per content keeps the count of moved files at one.
        TempFolder folder;
        const fs::path file = folder / "Preferences.json";
        Engine::WriteFileAtomically(file, content);
        Engine::KeyValueStore store(file);
        EXPECT_FALSE(store.HasKey("ProjectVersion")) << content;
        EXPECT_FALSE(fs::exists(file)) << content;
        int aside = 0;
        for (const auto& entry : fs::directory_iterator(folder.Path())) {
            if (entry.path().filename().string().rfind("Preferences.json.unreadable-", 0) == 0) {
                ++aside;
                EXPECT_EQ(Engine::ReadFile(entry.path()), content);
            }
        }
        EXPECT_EQ(aside, 1) << content;
    }
}
