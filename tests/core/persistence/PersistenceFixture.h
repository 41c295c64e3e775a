#pragma once
// A save folder of its own, a key-value store outside it, a fake process list, and start-ups of
// the persistence manager on them (each start-up reads everything from the files again).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/persistence/PersistenceManager.h"
#include "core/persistence/SaveFileWrapper.h"
#include "engine/platform/KeyValueStore.h"
#include "TestFolder.h"

namespace Spatium::Testing {

class PersistenceFixture : public ::testing::Test {
protected:
    static constexpr const char* kVersion = "1.3.1";

    void TearDown() override {
        manager.reset();
        store.reset();
    }

    std::filesystem::path Saves() const { return folder.Path() / "saves"; }
    std::filesystem::path StoreFile() const { return folder.Path() / "Preferences.json"; }

    PersistenceManager::Environment Env() {
        store = std::make_unique<Engine::KeyValueStore>(StoreFile());
        PersistenceManager::Environment env;
        env.saveLocation = Saves();
        env.version = kVersion;
        env.productName = "Spatium";
        env.keyValueStore = store.get();
        env.runningProcessNames = [this] { return processes; };
        env.quitApplication = [this] { ++quitCalls; };
        env.achievements = achievements;
        return env;
    }

    // Ends the running manager as the application end does (saving), then starts a new one.
    PersistenceManager& Start() {
        Stop();
        manager = std::make_unique<PersistenceManager>(Env());
        manager->Awake();
        return *manager;
    }
    void Stop() {
        if (manager) manager->OnDestroy();
        manager.reset();
    }

    // A save folder that an earlier run of this version left.
    void PrepareFolder(const std::optional<std::string>& storedVersion = std::string(kVersion)) {
        std::filesystem::create_directories(Saves());
        Engine::KeyValueStore prefs(StoreFile());
        if (storedVersion) prefs.SetString("ProjectVersion", *storedVersion);
        prefs.Save();
    }

    void WriteProfileFile(const std::string& fileName, const std::string& json) {
        SaveFileWrapper::Write(Saves() / fileName, json);
    }
    static std::string ProfileJson(const std::string& name, const std::string& id) {
        return R"({"profileName":")" + name + R"(","profileId":")" + id + R"("})";
    }

    TestFolder folder;
    LogCapture log;
    std::optional<std::vector<std::string>> processes = std::vector<std::string>{"bash", "spatium"};
    int quitCalls = 0;
    std::vector<Achievement> achievements;
    std::unique_ptr<Engine::KeyValueStore> store;
    std::unique_ptr<PersistenceManager> manager;
};

}  // namespace Spatium::Testing
