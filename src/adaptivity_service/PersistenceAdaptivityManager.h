#pragma once
// Keeps the player's adaptivity data on the device: per profile and ability the item window from
// which the next session starts, and the finished sessions waiting in a queue for upload. A routine
// that runs for the whole life of the application works through the queue, one session at a time,
// oldest first. One shared component (Instance); a second one removes itself.
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "adaptivity/AbilityType.h"
#include "adaptivity/EstimationSession.h"
#include "adaptivity/persistence/ItemWindow.h"
#include "adaptivity_service/HttpClient.h"
#include "adaptivity_service/UploadPermissions.h"
#include "core/persistence/IItemWindowStorage.h"
#include "core/persistence/Profile.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"

namespace Spatium {

class PersistenceAdaptivityManager : public Engine::Component, public IItemWindowStorage {
public:
    static constexpr std::string_view JsonWindowExtension = "wjson";
    static constexpr std::string_view JsonSessionExtension = "sjson";
    static constexpr std::string_view ItemWindowFileName = "itemWindow";
    static constexpr std::string_view WindowFolderName = "ItemWindows";
    static constexpr std::string_view SessionFolderName = "DataNotSent";
    static constexpr std::int32_t kSizeOfItemWindow = 5;

    // A session waiting for upload. One the service refused for good waits until retryAt (real
    // seconds, Time::unscaledTime) while the others go first; each refusal doubles the wait.
    struct QueuedSession {
        std::string json;
        Tarvex::AbilityType ability;
        std::filesystem::path file;
        std::int32_t refusals = 0;
        double retryAt = 0.0;
    };
    // First wait after a refusal for good, and the longest.
    static constexpr double kFirstRetryAfterRefusal = 60.0;
    static constexpr double kLongestRetryAfterRefusal = 24.0 * 3600.0;

    // One slot per ability value; a slot is empty until windows are loaded for a profile.
    using ItemWindowTable = std::vector<std::optional<Tarvex::Persistence::ItemWindow>>;

    static PersistenceAdaptivityManager* Instance() { return instance_; }

    // A world torn down without OnDestroy still must not leave Instance dangling.
    ~PersistenceAdaptivityManager() override;

    void Awake() override;
    // Sets up the folder, loads the current profile's windows and the queued sessions, follows the
    // profile store's changes of the current profile, and starts the upload routine.
    void Start() override;
    void OnDestroy() override;

    // Where the current profile's id comes from; PersistenceManager.Instance by default.
    void SetCurrentProfileSource(std::function<std::optional<std::string>()> source) {
        currentProfile_ = std::move(source);
    }
    // Where the upload permissions come from; the profile store's settings by default, nothing
    // allowed without either.
    void SetPermissionSource(UploadPermissionSource source) { permissions_ = std::move(source); }

    const ItemWindowTable& ItemWindows() const { return itemWindows_; }
    ItemWindowTable& ItemWindows() { return itemWindows_; }
    void ItemWindows(ItemWindowTable table) { itemWindows_ = std::move(table); }

    // The stored estimate of the ability, none while its slot holds no window.
    std::optional<float> CurrentAbility(Tarvex::AbilityType ability) const;

    // Merges the session's answers into its ability's window and writes the window; with uploads
    // allowed the session is also written to the queue folder and queued. Does nothing for none.
    // All or nothing: raises, with nothing changed in memory or on disk, for a profile id or (with
    // uploads allowed) a session Guid that is not a GUID, for a non-finite ability, and when a file
    // cannot be written. Without a current profile the window is kept in memory only (logged).
    void SaveWindowAndSendSession(const Tarvex::EstimationSession* estimationSession);

    // (Re)loads the current profile's windows; nothing without a current profile. An unreadable
    // window file is moved aside and reported; its ability starts afresh.
    void LoadItemWindows();
    // Queues the session files of the queue folder that are not queued yet, oldest first. Only
    // "<GUID>.sjson<ability number>" files that are regular files (no links) are taken; others stay
    // untouched. An unreadable one is moved aside and reported.
    void LoadSessions();
    // Removes the profile's window folder with everything in it; queued sessions stay. Ids that are
    // not GUIDs are refused (logged).
    void DeleteItemWindowsForProfile(std::string_view profileId) override;
    void DeleteItemWindowsForProfile(const Profile& profile) { DeleteItemWindowsForProfile(profile.profileId); }

    // The upload loop; started by Start and running until the component goes.
    Engine::Routine SendSessionsToDb();

    static std::string SanitizePathGuid(std::string_view guid);
    // The current profile's window folder; none without a current profile or with an id that is
    // not a GUID (ids never decide a path unchecked).
    std::optional<std::filesystem::path> GetDirectory() const;
    std::optional<std::string> GetIdOfCurrentProfile() const;

    const std::filesystem::path& itemWindowSaveLocation() const { return itemWindowSaveLocation_; }
    const std::deque<QueuedSession>& dataToSend() const { return dataToSend_; }

private:
    UploadPermissions Permissions() const;
    bool IsDbSavingAllowed() const { return Permissions().isDbSavingAllowed; }
    std::filesystem::path SessionFolder() const { return itemWindowSaveLocation_ / SessionFolderName; }
    // The current profile's window file of the ability; none without a current profile (logged);
    // raises std::invalid_argument for an id that is not a GUID.
    std::optional<std::filesystem::path> WindowFile(Tarvex::AbilityType ability) const;
    bool IsQueued(const std::filesystem::path& file) const;
    // Takes the answer of the upload of `file`: a delivered session leaves the queue with its file,
    // one refused for good goes to the back and waits.
    void ApplyUploadResult(const std::filesystem::path& file, std::int64_t result);
    // At the end: an upload whose answer has come but was not looked at yet is applied, without
    // waiting for one still on its way.
    void ApplyFinishedUpload();

    struct Upload {
        std::filesystem::path file;
        std::shared_ptr<std::shared_ptr<const HttpCall>> call = std::make_shared<std::shared_ptr<const HttpCall>>();
        bool applied = false;
    };
    std::optional<Upload> upload_;

    static inline PersistenceAdaptivityManager* instance_ = nullptr;
    std::filesystem::path itemWindowSaveLocation_;
    std::deque<QueuedSession> dataToSend_;
    ItemWindowTable itemWindows_ = ItemWindowTable(Tarvex::AbilityTypeCount);
    std::function<std::optional<std::string>()> currentProfile_;
    UploadPermissionSource permissions_;
    Engine::Subscription profileChanged_;
    bool registeredAsWindowStorage_ = false;
};

}  // namespace Spatium
