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
    }

    // Requests keep the product's time-out: a loopback answer on a loaded machine must never run
    // into it. Tests of requests the server holds without an answer, which only end by their
    // time-out, shorten it to this.
    static constexpr std::chrono::milliseconds kHeldRequestTimeout{2000};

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
    // passed. While a request is on its way no frame runs: the fake clocks stand still until the
    // answer is there, so what the routines see in game time does not depend on how fast the
    // machine is. Returns `done()`.
    bool PumpUntil(const std::function<bool()>& done, float frameSeconds = 0.25f,
                   std::chrono::milliseconds realLimit = std::chrono::milliseconds(20000)) {
        const auto end = std::chrono::steady_clock::now() + realLimit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            if (RequestInFlight()) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                continue;
            }
            Frame(frameSeconds);
        }
        return true;
    }

    // Runs frames until `seconds` of game time have passed, each once no request is on its way.
    void Advance(float seconds, float frameSeconds = 0.25f) {
        for (float t = 0.0f; t < seconds - 1e-4f; t += frameSeconds) {
            WaitForAnswers();
            Frame(frameSeconds);
        }
    }

    // Waits, running no frame, until every request sent has its answer or failure (a held one ends
    // by its time-out). Returns whether that came within `realLimit`.
    bool WaitForAnswers(std::chrono::milliseconds realLimit = std::chrono::milliseconds(20000)) const {
        const auto end = std::chrono::steady_clock::now() + realLimit;
        while (RequestInFlight()) {
            if (std::chrono::steady_clock::now() > end) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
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

private:
    // Through Instance: a test may have destroyed the handler.
    static bool RequestInFlight() {
        const DataHandler* handler = DataHandler::Instance();
        return handler && handler->HasRequestInFlight();
    }
    // The UTC clock moves with the frame's own clock, before the frame runs.
    void Frame(float frameSeconds) {
        now += std::chrono::duration_cast<NetworkManager::TimePoint::duration>(std::chrono::duration<float>(frameSeconds));
        world.RunFrame(frameSeconds);
    }
};

}  // namespace Spatium::Testing
