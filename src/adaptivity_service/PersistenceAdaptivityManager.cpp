/*
 * Keeps one window of recent answers per ability for the current profile and a queue of finished
 * sessions to upload, both mirrored in files. Start loads them and launches the upload loop;
 * SaveWindowAndSendSession writes a finished session to disk first and to memory second;
 * SendSessionsToDb takes one queued session at a time, and ApplyUploadResult deletes, postpones or
 * keeps it according to the answer. A session's absolute file path is its identity in the queue.
 * The windows belong to a profile and are reloaded when it changes, while the queue is shared by
 * all profiles.
 */
#include "adaptivity_service/PersistenceAdaptivityManager.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <system_error>

#include <nlohmann/json.hpp>

#include "adaptivity_service/DataHandler.h"
#include "adaptivity_service/ItemWindowMerge.h"
#include "adaptivity_service/NetworkManager.h"
#include "core/persistence/PersistenceManager.h"
#include "core/persistence/SaveFileWrapper.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/AppServices.h"
#include "engine/platform/FileHelpers.h"
#include "engine/platform/Guid.h"

namespace fs = std::filesystem;

namespace Spatium {
namespace {

using Tarvex::AbilityType;
using Tarvex::Persistence::ItemWindow;

// Waits of the upload loop, in seconds of real time.
constexpr float kWaitWhileNotAllowed = 30.0f;
// Shorter than the wait after a known refusal, so a first answer to the permission question takes
// effect within about a second.
constexpr float kWaitWhileNeverAsked = 1.0f;
constexpr float kWaitBetweenRounds = 2.0f;
constexpr double kConnectionCheckDeadline = 120.0;
constexpr double kConnectionCheckMaxAgeMinutes = 10.0;

// AbilityOfSessionFile reads the ability back from this name after a restart, so the two must
// change together: ability value 3 gives the extension ".sjson3".
std::string SessionFileName(const std::string& guid, AbilityType ability) {
    return guid + "." + std::string(PersistenceAdaptivityManager::JsonSessionExtension) +
           std::to_string(static_cast<std::int32_t>(ability));
}

// The ability of a "<GUID>.sjson<number>" name, or none when the name does not fit.
std::optional<AbilityType> AbilityOfSessionFile(const fs::path& file) {
    const std::string extension = file.extension().string();
    const std::string prefix = "." + std::string(PersistenceAdaptivityManager::JsonSessionExtension);
    if (extension.rfind(prefix, 0) != 0) return std::nullopt;
    if (!Engine::IsGuid(file.stem().string())) return std::nullopt;
    const std::string number = extension.substr(prefix.size());
    // Nine digits at most keep the number within 32 bits, so stoll cannot throw on an overlong
    // name.
    if (number.empty() || number.size() > 9) return std::nullopt;
    if (!std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; })) return std::nullopt;
    return Tarvex::AbilityTypeFromValue(std::stoll(number));
}

// JSON has no infinity or NaN: written, an ability would read back as null, which the reader
// refuses, and the window with all of the ability's answers would be moved aside.
void RequireFiniteAbilities(const Tarvex::EstimationSession& session) {
    bool finite = std::isfinite(session.CurrentAbility);
    for (const auto& record : session.ChangeItemRecords) finite = finite && std::isfinite(record.NewAbility);
    if (!finite) throw std::invalid_argument("The session holds an ability that is not a finite number; it is not stored");
}

}  // namespace

// The window table is indexed by ability value.
static_assert(static_cast<std::int32_t>(AbilityType::DARTBOARD2D_XY) == 0,
              "Ability types are used as indices for a list so they can't be negative");

PersistenceAdaptivityManager::~PersistenceAdaptivityManager() {
    // Covers a teardown without OnDestroy. After a normal OnDestroy instance_ no longer points
    // here, so the cleanup does not run twice.
    if (instance_ == this) OnDestroy();
}

void PersistenceAdaptivityManager::Awake() {
    if (instance_ && instance_ != this) {
        DestroySelf();
        return;
    }
    instance_ = this;
}

void PersistenceAdaptivityManager::OnDestroy() {
    if (instance_ != this) return;
    // An answer may have arrived without the upload routine having resumed to handle it. Without
    // this step a delivered session would keep its file and be sent again after the next start.
    ApplyFinishedUpload();
    instance_ = nullptr;
    profileChanged_.Reset();
    if (PersistenceManager* profiles = PersistenceManager::Instance(); profiles && registeredAsWindowStorage_) {
        profiles->SetItemWindowStorage(nullptr);
    }
}

// The order matters: GetDirectory yields nothing until the save location is set, and the stored
// sessions are queued before the upload loop starts. The profile subscription comes after the
// first load and repeats it at each change of profile.
void PersistenceAdaptivityManager::Start() {
    if (instance_ != this) return;  // a second instance that is going away
    itemWindowSaveLocation_ = Engine::AppServices::PersistentDataPath() / WindowFolderName;
    fs::create_directories(itemWindowSaveLocation_);
    LoadItemWindows();
    LoadSessions();
    if (PersistenceManager* profiles = PersistenceManager::Instance()) {
        profileChanged_ = profiles->OnCurrentProfileChanged.Subscribe([this] { LoadItemWindows(); });
        profiles->SetItemWindowStorage(this);
        registeredAsWindowStorage_ = true;
    }
    StartRoutine(SendSessionsToDb());
}

UploadPermissions PersistenceAdaptivityManager::Permissions() const { return ReadPermissions(permissions_); }

std::optional<float> PersistenceAdaptivityManager::CurrentAbility(AbilityType ability) const {
    const auto index = static_cast<std::size_t>(ability);
    // A negative ability value becomes a huge index in the cast, so this one comparison rejects
    // values on both sides of the table.
    if (index >= itemWindows_.size() || !itemWindows_[index]) return std::nullopt;
    return itemWindows_[index]->CurrentAbility();
}

std::string PersistenceAdaptivityManager::SanitizePathGuid(std::string_view guid) {
    std::string out(guid);
    std::replace(out.begin(), out.end(), '-', '_');
    return out;
}

std::optional<std::string> PersistenceAdaptivityManager::GetIdOfCurrentProfile() const {
    // A profile source that has been set takes precedence over the PersistenceManager, even when
    // it returns no id.
    if (currentProfile_) return currentProfile_();
    const PersistenceManager* profiles = PersistenceManager::Instance();
    const Profile* profile = profiles ? profiles->CurrentProfile() : nullptr;
    if (!profile) return std::nullopt;
    return profile->profileId;
}

std::optional<fs::path> PersistenceAdaptivityManager::GetDirectory() const {
    const auto id = GetIdOfCurrentProfile();
    if (!id || itemWindowSaveLocation_.empty()) return std::nullopt;  // none before Start
    if (!Engine::IsGuid(*id)) {
        Engine::Log::Error("The current profile's id is not a GUID; its item windows are not touched");
        return std::nullopt;
    }
    return itemWindowSaveLocation_ / SanitizePathGuid(*id);
}

void PersistenceAdaptivityManager::LoadItemWindows() {
    // Without a profile the table stays as it is; it is not emptied.
    if (!GetIdOfCurrentProfile()) return;
    ItemWindowTable table(Tarvex::AbilityTypeCount);
    // Each ability starts with an empty window, so nothing of the previous profile remains when
    // the new one has no folder, lacks a file or has one that cannot be read.
    for (auto& slot : table) slot.emplace();
    itemWindows_ = std::move(table);

    const auto folder = GetDirectory();
    std::error_code error;
    if (!folder || !fs::is_directory(*folder, error)) return;
    const std::string fileName = std::string(ItemWindowFileName) + "." + std::string(JsonWindowExtension);
    for (std::int32_t value = 0; value < Tarvex::AbilityTypeCount; ++value) {
        const auto ability = static_cast<AbilityType>(value);
        const fs::path file = *folder / Tarvex::ToString(ability) / fileName;
        if (!fs::is_regular_file(file, error)) continue;
        try {
            ItemWindow window = ItemWindow::FromJson(SaveFileWrapper::Read(file));
            // Only the newest answers count; a longer stored array (by hand, an older build) is cut.
            if (window.ChangeItemRecords().size() > static_cast<std::size_t>(kSizeOfItemWindow)) {
                window.ChangeItemRecords().resize(static_cast<std::size_t>(kSizeOfItemWindow));
            }
            itemWindows_[static_cast<std::size_t>(value)] = std::move(window);
        } catch (const std::exception& e) {
            // Caught per file: one unreadable window leaves its slot empty and the other abilities
            // still load.
            Engine::MoveAsideAndLog(file, e.what());
        }
    }
}

void PersistenceAdaptivityManager::LoadSessions() {
    const fs::path folder = SessionFolder();
    std::error_code error;
    if (!fs::is_directory(folder, error)) return;
    const std::string pattern = "*." + std::string(JsonSessionExtension) + "*";
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        // A link could lead out of the folder; only plain files of the folder itself count.
        if (entry.is_symlink(error) || !entry.is_regular_file(error)) continue;
        if (!Engine::MatchesWildcard(entry.path().filename().string(), pattern)) continue;
        files.push_back(entry.path());
    }
    // The folder lists in no fixed order; oldest first by write time keeps the queue's order
    // across a restart (the name settles equal times).
    std::vector<std::pair<fs::file_time_type, fs::path>> dated;
    // When the write time cannot be read, the call returns the minimum time, which puts that file
    // at the front of the queue.
    for (const fs::path& file : files) dated.emplace_back(fs::last_write_time(file, error), file);
    std::sort(dated.begin(), dated.end());
    files.clear();
    for (auto& [time, file] : dated) files.push_back(std::move(file));
    for (const fs::path& file : files) {
        const auto ability = AbilityOfSessionFile(file);
        // Compared as an absolute path because that is the form in which sessions are queued; a
        // relative one would not match and the session would be queued twice.
        if (!ability || IsQueued(fs::absolute(file))) continue;
        try {
            std::string json = SaveFileWrapper::Read(file);
            // A text the service could never take would hold up the queue for good.
            const nlohmann::json parsed = nlohmann::json::parse(json, nullptr, false);
            if (!parsed.is_object()) throw std::invalid_argument("the session text is not a JSON object");
            dataToSend_.push_back(QueuedSession{std::move(json), *ability, fs::absolute(file)});
        } catch (const std::exception& e) {
            Engine::MoveAsideAndLog(file, e.what());
        }
    }
}

void PersistenceAdaptivityManager::DeleteItemWindowsForProfile(std::string_view profileId) {
    // The id becomes part of a path that is deleted with everything in it, so only a GUID may
    // pass.
    if (!Engine::IsGuid(profileId)) {
        Engine::Log::Error("Not deleting item windows for a profile id that is not a GUID");
        return;
    }
    if (itemWindowSaveLocation_.empty()) return;  // before Start there is no folder to delete in
    const fs::path folder = itemWindowSaveLocation_ / SanitizePathGuid(profileId);
    std::error_code error;
    // symlink_status looks at the entry itself, so a link with a missing target is still found;
    // remove_all then removes the link and does not follow it.
    if (fs::exists(fs::symlink_status(folder, error))) fs::remove_all(folder);
}

// Two ways to have no file: an empty result lets the caller go on without writing a window, while
// an exception makes it give up before anything is stored.
std::optional<fs::path> PersistenceAdaptivityManager::WindowFile(AbilityType ability) const {
    const auto id = GetIdOfCurrentProfile();
    if (!id) {
        // A game started directly, before any profile: the session is still kept (queued).
        Engine::Log::Error("No current profile: the item window of " + Tarvex::ToString(ability) + " is not written");
        return std::nullopt;
    }
    const auto folder = GetDirectory();
    if (!folder) throw std::invalid_argument("The current profile's id is not a GUID: " + *id);
    const std::string fileName = std::string(ItemWindowFileName) + "." + std::string(JsonWindowExtension);
    return *folder / Tarvex::ToString(ability) / fileName;
}

// Merges a finished session into its ability's window and, when uploading is allowed, queues it.
// Without that permission only the window is updated and no session file is written. An exception
// tells the caller that the window in memory is unchanged, so the same session can be handed in
// again.
void PersistenceAdaptivityManager::SaveWindowAndSendSession(const Tarvex::EstimationSession* session) {
    if (!session) return;
    const bool upload = IsDbSavingAllowed();
    // Everything that can fail comes before anything changes: the GUID that names the session
    // file, the abilities, the window's file, both texts, the two writes.
    if (upload && !Engine::IsGuid(session->Guid)) {
        throw std::invalid_argument("The session's Guid is not a GUID: " + session->Guid);
    }
    const auto index = static_cast<std::size_t>(session->AbilityType);
    if (index >= itemWindows_.size()) throw std::out_of_range("The session's ability is not a defined value");
    RequireFiniteAbilities(*session);
    const std::optional<fs::path> windowFile = WindowFile(session->AbilityType);

    // Works on a copy, so a failure in merging, converting or writing leaves the table as it was.
    ItemWindow window = itemWindows_[index].value_or(ItemWindow{});
    MergeSessionIntoWindow(window, *session, kSizeOfItemWindow);
    const std::string windowJson = window.ToJson();
    std::string sessionJson;
    fs::path sessionFile;
    bool keepSessionFile = false;
    if (upload) {
        sessionJson = session->ToJson();
        sessionFile = fs::absolute(SessionFolder() / SessionFileName(session->Guid, session->AbilityType));
        fs::create_directories(sessionFile.parent_path());
        // Noted before the write, because afterwards a new file could not be told from a replaced
        // one; only a file created by this call is removed when the window cannot be written.
        if (fs::exists(sessionFile)) keepSessionFile = true;  // stored before: its copy stays queued
        SaveFileWrapper::Write(sessionFile, sessionJson);
    }
    try {
        if (windowFile) {
            fs::create_directories(windowFile->parent_path());
            SaveFileWrapper::Write(*windowFile, windowJson);
        }
    } catch (...) {
        // Without its window the queued copy would be merged again when the finish is retried.
        std::error_code error;
        if (upload && !keepSessionFile) fs::remove(sessionFile, error);
        throw;
    }

    // Only now, with both files written, does the memory follow: a retry after a failure merges once.
    itemWindows_[index] = std::move(window);
    if (!upload) return;
    // The same session stored again replaces its file; it must not be sent twice.
    std::erase_if(dataToSend_, [&](const QueuedSession& s) { return s.file == sessionFile; });
    dataToSend_.push_back(QueuedSession{std::move(sessionJson), session->AbilityType, sessionFile});
}

// Finds the session by its file rather than by position, since the queue can change while the
// request runs; if it is no longer queued, nothing happens. Results other than 200 and kRefused,
// such as a time-out, leave the entry in its place, so a later round tries it again.
void PersistenceAdaptivityManager::ApplyUploadResult(const fs::path& file, std::int64_t result) {
    const auto it = std::find_if(dataToSend_.begin(), dataToSend_.end(),
                                 [&](const QueuedSession& s) { return s.file == file; });
    if (it == dataToSend_.end()) return;
    if (result == 200) {
        dataToSend_.erase(it);
        std::error_code error;
        // A file that is already gone needs no warning; one that cannot be deleted is only logged,
        // as the entry has left the queue by then.
        if (fs::exists(fs::symlink_status(file, error)) && !fs::remove(file, error)) {
            Engine::Log::Warning("Cannot delete the delivered session file " + file.string() + ": " + error.message());
        }
    } else if (result == DataHandler::kRefused) {
        // Kept, never deleted: the researchers may still want it. Behind the others, and later.
        QueuedSession refused = std::move(*it);
        dataToSend_.erase(it);
        // The count is still that of earlier refusals, so the warning appears once per queued
        // entry and not at each retry.
        if (refused.refusals == 0) {
            Engine::Log::Warning("The web service refused the session " + refused.file.filename().string() +
                                 "; it stays queued and is tried again later, after the others");
        }
        // The wait doubles with each earlier refusal until it reaches the longest one: 0 refusals
        // give the first wait, 1 twice and 3 eight times that. Limiting the exponent to 20 keeps
        // the power small however often the session is refused.
        const double wait = std::min(kLongestRetryAfterRefusal,
                                     kFirstRetryAfterRefusal * std::pow(2.0, std::min(refused.refusals, 20)));
        ++refused.refusals;
        refused.retryAt = Engine::Time::unscaledTime() + wait;
        dataToSend_.push_back(std::move(refused));
    }
}

void PersistenceAdaptivityManager::ApplyFinishedUpload() {
    // The call pointer stays null until the request has been sent, so it is tested before
    // IsDone(). The applied flag keeps one answer from being handled both here and in the upload
    // routine.
    if (!upload_ || upload_->applied || !*upload_->call || !(*upload_->call)->IsDone()) return;
    upload_->applied = true;
    ApplyUploadResult(upload_->file, DataHandler::UploadResult((*upload_->call)->Result()));
}

bool PersistenceAdaptivityManager::IsQueued(const fs::path& file) const {
    return std::any_of(dataToSend_.begin(), dataToSend_.end(), [&](const QueuedSession& s) { return s.file == file; });
}

// Endless loop that handles at most one session per round. Every path through it waits at least
// once, so it cannot spin within a frame, and the managers are looked up again after waits because
// they may have been destroyed meanwhile.
Engine::Routine PersistenceAdaptivityManager::SendSessionsToDb() {
    for (;;) {
        NetworkManager* network = NetworkManager::Instance();
        if (!network || !network->IsSavingAllowedWithCurrentConnection()) {
            const bool asked = Permissions().hasAskedForPermissions;
            co_await Engine::WaitForSecondsRealtime{asked ? kWaitWhileNotAllowed : kWaitWhileNeverAsked};
            continue;
        }
        if (dataToSend_.empty()) {
            co_await Engine::WaitForSecondsRealtime{kWaitBetweenRounds};
            continue;
        }

        // The oldest session that is not waiting after a refusal; none ready, the next round.
        const double now = Engine::Time::unscaledTime();
        // Skips sessions still waiting after a refusal, so one that the service rejects does not
        // hold up those behind it.
        const auto ready = std::find_if(dataToSend_.begin(), dataToSend_.end(),
                                        [now](const QueuedSession& s) { return s.retryAt <= now; });
        if (ready == dataToSend_.end()) {
            co_await Engine::WaitForSecondsRealtime{kWaitBetweenRounds};
            continue;
        }
        // A copy, because saving a session during the waits below can erase or add queue entries
        // and leave the iterator invalid.
        const QueuedSession entry = *ready;
        // Starts a new test only when the last one is more than 10 minutes old; otherwise its
        // stored outcome is used.
        if (network->HasExceededLastAvailabilityCheck(kConnectionCheckMaxAgeMinutes)) network->StartApiConnectionCheck();
        const double deadline = Engine::Time::unscaledTime() + kConnectionCheckDeadline;
        // Named, not a temporary inside co_await: GCC 12 destroys such temporaries twice.
        Engine::WaitUntil checked{[deadline] {
            // Looked up on each poll, since the component may vanish during the wait. The
            // 120-second deadline ends the wait even if the test never reports back.
            const NetworkManager* n = NetworkManager::Instance();
            return !n || n->ApiConnectionChecked() || Engine::Time::unscaledTime() >= deadline;
        }};
        co_await std::move(checked);

        network = NetworkManager::Instance();
        DataHandler* dataHandler = DataHandler::Instance();
        // Asked again after the wait, as permission or network may have changed. When saving is
        // not possible the session simply stays queued for the next round.
        if (network && dataHandler && network->IsSavingPossible()) {
            Engine::Log::Info("Saving EstimationSession to DB");
            auto result = std::make_shared<std::int64_t>(DataHandler::kWaiting);
            // Records which file is on its way and where its call will appear, so that OnDestroy
            // can still apply the answer if this routine ends during the wait below.
            upload_.emplace(Upload{entry.file});
            co_await dataHandler->SaveEstimationSession(entry.json, entry.ability, result, upload_->call);
            if (upload_ && !upload_->applied) ApplyUploadResult(entry.file, *result);
            upload_.reset();
        }
        // Also reached after a failed upload or connection test, so an unreachable service is not
        // asked again without a pause.
        co_await Engine::WaitForSecondsRealtime{kWaitBetweenRounds};
    }
}

}  // namespace Spatium
