// The scene "Game2" autoplayed on the real profile store, adaptivity manager and adaptivity
// storage: the result lands in the profile, the item window under the profile and ability, and
// the session in the upload queue only when uploads are allowed.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/TempFolder.h"
#include "adaptivity_service/PersistenceAdaptivityManager.h"
#include "core/persistence/PersistenceManager.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/AppServices.h"
#include "engine/platform/KeyValueStore.h"
#include "games/dart/DartScenes.h"
#include "games/dart/Mode2Manager.h"

namespace Spatium {
namespace {

namespace fs = std::filesystem;

// Plain copies of what a game left behind, since the world, the stores and the folder are gone
// when PlayOneGame returns. The -1 values tell a missing result from a real score of 0.
struct Played {
    std::size_t results = 0;
    std::int32_t hits = -1;
    std::int32_t rounds = -1;
    bool windowWritten = false;
    std::size_t queued = 0;
    std::size_t sessionFiles = 0;
    std::vector<std::string> errors;
};

// Plays one autoplayed game in a fresh temporary folder, so nothing carries over from one call to
// the next. The folder and the key-value store are declared first and so outlive the objects that
// use them.
Played PlayOneGame(bool uploadsAllowed) {
    Engine::Testing::TempFolder folder;
    Engine::AppServices::SetPersistentDataPath(folder.Path());
    Engine::KeyValueStore store(folder / "Preferences.json");
    PersistenceManager::Environment env;
    env.saveLocation = folder / "saves";
    env.version = "1.3.0";
    env.productName = "Spatium";
    env.keyValueStore = &store;
    // A fixed process list and an empty quit function keep the profile store from depending on the
    // machine or ending the test process.
    env.runningProcessNames = [] { return std::vector<std::string>{"spatium"}; };
    env.quitApplication = [] {};

    Played out;
    // The engine logs an exception that escapes a component instead of failing; count them.
    Engine::Log::SetSink([&out](Engine::LogLevel level, std::string_view message) {
        if (level == Engine::LogLevel::Error) out.errors.emplace_back(message);
    });
    {
        Engine::World world;
        PersistenceManager profiles(env);
        // The profile manager is a local object and not a component in the world, so Awake here
        // and OnDestroy below are called by hand.
        profiles.Awake();
        EXPECT_TRUE(profiles.AddProfile("Ada"));
        Engine::GameObject* managers = world.CreateObject("Managers");
        // Loading the game scene would otherwise remove this object, and the adaptivity storage
        // with it.
        world.DontDestroyOnLoad(managers);
        auto* storage = managers->AddComponent<PersistenceAdaptivityManager>();
        storage->SetPermissionSource([uploadsAllowed] { return UploadPermissions{uploadsAllowed, false, true}; });
        // A frame of zero length runs with the managers in place before the game scene is loaded,
        // without any game time passing.
        world.RunFrame(0.0f);

        DartSceneOptions options;
        options.autoplay = true;
        options.autoplaySettings.skipReplay = true;
        RegisterDartScenes(world, options);
        world.LoadScene(kDartSceneName);
        bool over = false;
        for (int frame = 0; frame < 60000 && !over; ++frame) {
            world.RunFrame(0.0333f);
            // The manager's instance is tested first because it can be null.
            over = Mode2Manager::Instance() && Mode2Manager::Instance()->Done();
        }
        EXPECT_TRUE(over);

        const Profile* ada = profiles.CurrentProfile();
        // Without a profile the defaults stay in place, and the checks in the test report it
        // instead of a crash here.
        if (ada) {
            out.results = ada->gm2Results.size();
            if (!ada->gm2Results.empty()) {
                out.hits = ada->gm2Results.front().hits;
                out.rounds = ada->gm2Results.front().rounds;
            }
        }
        if (const auto dir = storage->GetDirectory()) {
            out.windowWritten = fs::exists(*dir / "DARTBOARD2D_XY" / "itemWindow.wjson");
        }
        out.queued = storage->dataToSend().size();
        const fs::path queue = storage->itemWindowSaveLocation() / PersistenceAdaptivityManager::SessionFolderName;
        // Iterating over a folder that does not exist would throw. A missing queue folder simply
        // counts as no files.
        if (fs::exists(queue)) {
            for (const auto& entry : fs::directory_iterator(queue)) out.sessionFiles += entry.is_regular_file() ? 1 : 0;
        }
        profiles.OnDestroy();
    }
    // The sink holds a reference to the local result, so it must be removed before returning.
    // Doing it after the inner block also catches errors logged while the world is torn down.
    Engine::Log::SetSink({});
    return out;
}

TEST(DartServicesEndToEnd, AdaptiveGameStoresResultWindowAndQueuedSession) {
    const Played allowed = PlayOneGame(true);
    EXPECT_EQ(allowed.results, 1u);
    // A game ends after five lost lives and a round costs at most one, so there are at least five
    // rounds, even with no hit.
    EXPECT_GE(allowed.rounds, 5);
    EXPECT_GE(allowed.hits, 0);
    EXPECT_TRUE(allowed.windowWritten);
    EXPECT_EQ(allowed.queued, 1u);
    EXPECT_EQ(allowed.sessionFiles, 1u);
    EXPECT_TRUE(allowed.errors.empty()) << allowed.errors.front();

    // Refusing uploads must change only the queue: the result and the item window are still
    // stored.
    const Played refused = PlayOneGame(false);
    EXPECT_EQ(refused.results, 1u);
    EXPECT_TRUE(refused.windowWritten);
    EXPECT_EQ(refused.queued, 0u);
    EXPECT_EQ(refused.sessionFiles, 0u);
    EXPECT_TRUE(refused.errors.empty()) << refused.errors.front();
}

}  // namespace
}  // namespace Spatium
