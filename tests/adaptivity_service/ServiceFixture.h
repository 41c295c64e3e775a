#pragma once
// A world with the shared service components on one object, and a frame pump on a fake clock.
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "adaptivity_service/DataHandler.h"
#include "adaptivity_service/NetworkManager.h"
#include "adaptivity_service/PersistenceAdaptivityManager.h"
#include "engine/platform/AppServices.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace Spatium::Testing {

class ServiceWorld {
public:
    ServiceWorld() {
        managers = world.CreateObject("Managers");
        dataHandler = managers->AddComponent<DataHandler>();
        networkManager = managers->AddComponent<NetworkManager>();
        networkManager->SetClock([this] { return now; });
        networkManager->SetLocalNetworkProbe([this] { return onLocalNetwork; });
        networkManager->SetPermissionSource([this] {
            ++networkPermissionReads;
            return permissions;
        });
        // Short enough for fast tests, long enough for a loopback answer under sanitizers.
        dataHandler->SetRequestTimeout(std::chrono::milliseconds(400));
    }

    // Adds the storage over the data folder and lets it start (windows and queue loaded, upload
    // loop running).
    PersistenceAdaptivityManager* AddStorage(const std::filesystem::path& dataFolder) {
        Engine::AppServices::SetPersistentDataPath(dataFolder);
        storage = managers->AddComponent<PersistenceAdaptivityManager>();
        storage->SetCurrentProfileSource([this] { return profileId; });
        storage->SetPermissionSource([this] { return permissions; });
        world.RunFrame(0.0f);
        return storage;
    }

    void PointAt(const std::string& url, const std::string& port) { dataHandler->SetApiAddress({url, port}); }

    // Runs frames of `frameSeconds` of game time until `done` holds or `realLimit` of real time has
    // passed; the worker thread needs real time, the routines only frames. Returns `done()`.
    bool PumpUntil(const std::function<bool()>& done, float frameSeconds = 0.25f,
                   std::chrono::milliseconds realLimit = std::chrono::milliseconds(5000)) {
        const auto end = std::chrono::steady_clock::now() + realLimit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            world.RunFrame(frameSeconds);
            now += std::chrono::duration_cast<NetworkManager::TimePoint::duration>(
                std::chrono::duration<float>(frameSeconds));
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    // Runs frames until `seconds` of game time have passed.
    void Advance(float seconds, float frameSeconds = 0.25f) {
        for (float t = 0.0f; t < seconds - 1e-4f; t += frameSeconds) {
            world.RunFrame(frameSeconds);
            now += std::chrono::duration_cast<NetworkManager::TimePoint::duration>(
                std::chrono::duration<float>(frameSeconds));
        }
    }

    Engine::World world;
    Engine::GameObject* managers = nullptr;
    DataHandler* dataHandler = nullptr;
    NetworkManager* networkManager = nullptr;
    PersistenceAdaptivityManager* storage = nullptr;
    std::optional<std::string> profileId = std::string("0f8fad5b-d9cb-469f-a165-70867728950e");
    NetworkManager::TimePoint now = NetworkManager::TimePoint(std::chrono::hours(24 * 365 * 56));
    UploadPermissions permissions{true, false, true};
    bool onLocalNetwork = true;
    int networkPermissionReads = 0;  // once per round of the upload loop while not allowed
};

}  // namespace Spatium::Testing
