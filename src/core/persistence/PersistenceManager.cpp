/*
 * Loads the settings and profiles from the save folder at start-up, keeps them in memory and
 * writes them back after changes and at exit. Awake fixes the order: the guard against a second
 * running copy, the version reset, the settings, the profiles, and last the current profile, whose
 * name comes from the settings. Saving goes through CanWrite, which depends on started_ and
 * quitting_. The list profiles_ owns the profiles, while currentProfile_ is a plain pointer to one
 * of them and must be cleared before that profile is removed.
 */
#include "core/persistence/PersistenceManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <set>
#include <stdexcept>
#include <system_error>

#include "common/Errors.h"
#include "core/language/LanguageHelper.h"
#include "core/persistence/SaveFileWrapper.h"
#include "core/persistence/SaveReset.h"
#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "engine/platform/AppServices.h"
#include "engine/platform/FileHelpers.h"
#include "engine/platform/Guid.h"
#include "engine/platform/KeyValueStore.h"

namespace fs = std::filesystem;

namespace Spatium {
namespace {

constexpr const char* kProfilePattern = "profile_*.psop";

// Decodes one UTF-8 sequence at text[i] and advances i; a broken sequence counts as one byte.
char32_t NextCodePoint(std::string_view text, std::size_t& i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The leading one bits of the first byte give the length: 0xC3 is 11000011, so two bytes. A
    // continuation byte such as 0xBC, or a value from 0xF8 up, cannot start a sequence and gives
    // 0.
    int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || i + static_cast<std::size_t>(length) > text.size()) {
        ++i;
        return 0xFFFD;
    }
    // The mask drops the length bits. For 0xC3 0xBC it is 0x7F >> 2 = 0x1F, which leaves 3; the
    // loop then makes (3 << 6) | 0x3C = 0xFC, the letter "ü".
    char32_t cp = length == 1 ? lead : lead & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
        if ((next & 0xC0) != 0x80) {
            // Steps over the lead byte alone, since the byte that broke the sequence may itself
            // start a character.
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (next & 0x3F);
    }
    i += static_cast<std::size_t>(length);
    return cp;
}

// Covers the Unicode white space beyond ASCII as well, so a name made of no-break spaces (0xA0)
// counts as blank.
bool IsWhiteSpace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

// NextCodePoint advances i, so the loop has no step of its own. An empty text is blank; a broken
// byte is not, as 0xFFFD is no white space.
bool IsBlank(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        if (!IsWhiteSpace(NextCodePoint(text, i))) return false;
    }
    return true;
}

// Characters as the player sees them (code points), so "Jürgen" is six.
std::size_t CharacterCount(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++count) NextCodePoint(text, i);
    return count;
}

// The JSON writer refuses text that is not UTF-8; such a name could never be saved.
bool IsStorableText(std::string_view text) {
    try {
        (void)RunDataJson::Json(std::string(text)).dump();
        return true;
    } catch (const nlohmann::json::exception&) {
        return false;
    }
}

// Looks at the folder itself, not at its subfolders. The error_code overloads report a failure
// instead of throwing, so an unreadable folder gives a logged error and whatever was found before
// it, possibly nothing.
std::vector<fs::path> ListProfileFiles(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::error_code typeError;
        if (it->is_regular_file(typeError) && Engine::MatchesWildcard(it->path().filename().string(), kProfilePattern)) {
            files.push_back(it->path());
        }
    }
    if (error) Engine::Log::Error("Cannot list the profiles in " + folder.string() + ": " + error.message());
    // A fixed order, so "the first of two profiles with one name" means the same on every start.
    std::sort(files.begin(), files.end());
    return files;
}

void ThrowTooLong() { throw std::invalid_argument("Name is too long. This should not be possible with the UI!"); }

}  // namespace

PersistenceManager::Environment PersistenceManager::Environment::FromPlatform() {
    Environment env;
    env.saveLocation = Engine::AppServices::PersistentDataPath();
    env.version = Engine::AppServices::Version();
    env.productName = Engine::AppServices::ProductName();
    env.keyValueStore = &Engine::KeyValueStore::Default();
    env.runningProcessNames = [] { return Engine::AppServices::RunningProcessNames(); };
    env.quitApplication = [] {
        // A player (or a script) must learn why the window closed at once.
        std::fprintf(stderr, "spatium: another copy of the game is running on the same save folder; "
                             "close it first, or start this one with --data-dir DIR\n");
        if (Engine::App* app = Engine::App::Current()) app->Quit(1);
    };
    const fs::path list = Engine::AppServices::StreamingAssetsPath() / "achievements.json";
    try {
        // The ids index a profile's unlockedAchievements, so the highest one allowed is the count
        // minus one. If the list cannot be loaded, the game still starts, with no achievements.
        env.achievements = LoadAchievements(list, static_cast<std::int32_t>(Profile::kAchievementCount) - 1);
    } catch (const std::exception& e) {
        Engine::Log::Error("No achievements: " + std::string(e.what()));
    }
    return env;
}

PersistenceManager::PersistenceManager() : PersistenceManager(Environment::FromPlatform()) {}

// The achievements are taken from environment_, not from the parameter, which has been moved from
// by then. This needs environment_ to be declared before achievements_ in the class, as members
// are initialised in that order.
PersistenceManager::PersistenceManager(Environment environment)
    : environment_(std::move(environment)), achievements_(environment_.achievements) {
    // The global settings are the first asset in the list, so loading and saving handle them like
    // the assets added later.
    generalSettings_.push_back(&settings_);
}

// Covers a manager that is destroyed without OnDestroy. Nothing is saved here; the shared pointers
// are cleared so that they do not dangle.
PersistenceManager::~PersistenceManager() {
    if (instance_ == this) {
        instance_ = nullptr;
        LanguageHelper::SetLanguageSettings(nullptr);
    }
}

void PersistenceManager::Awake() {
    // The first manager to wake stays the instance. A later one never sets started_, so CanWrite
    // refuses its saves even when it has no game object to be removed from.
    if (instance_ != nullptr && instance_ != this) {
        if (gameObject() != nullptr) DestroySelf();
        return;
    }
    // A second run would find the profiles already in the list, and LoadProfiles would move their
    // files aside as duplicates.
    if (started_) return;
    // Set before the loading, because the SetCurrentProfile call at the end saves the settings and
    // CanWrite would refuse that otherwise.
    started_ = true;
    instance_ = this;

    if (!GuardSingleInstance()) return;

    saveLocation = environment_.saveLocation;
    std::error_code error;
    if (fs::is_directory(saveLocation, error)) {
        // Has to come before the loading below, since a reset moves away the files that would be
        // read.
        RunVersionReset();
    } else {
        fs::create_directories(saveLocation, error);
        if (error) Engine::Log::Error("Cannot create the save folder " + saveLocation.string() + ": " + error.message());
        // A new folder holds nothing to reset; recording the version now keeps the next start from
        // taking this run's saves for an old installation and deleting them.
        if (environment_.keyValueStore != nullptr) {
            environment_.keyValueStore->SetString(kVersionKey, environment_.version);
            try {
                environment_.keyValueStore->Save();
            } catch (const std::exception& e) {
                Engine::Log::Error(std::string("Cannot store the version: ") + e.what());
            }
        }
    }

    LoadSettings();
    // Follows LoadSettings, so that whoever asks for the language gets the stored choice and not
    // the default.
    LanguageHelper::SetLanguageSettings(this);
    LoadProfiles();
    // The settings refer to the profile by name, so the profiles must be loaded by now. If the
    // name is not found, the result is no current profile, and the stored name is cleared and
    // saved as well.
    SetCurrentProfile(settings_.CurrentProfile.empty() ? nullptr : profiles_.Find(settings_.CurrentProfile));
}

// Only the active instance saves. The two saves are caught separately, so a failure with the
// settings does not cost the profiles and does not disturb the shutdown.
void PersistenceManager::OnDestroy() {
    if (instance_ != this) return;
    if (!quitting_ && started_) {
        try {
            SaveGlobalSettings();
        } catch (const std::exception& e) {
            Engine::Log::Error(std::string("Cannot save the settings at exit: ") + e.what());
        }
        try {
            SaveProfiles();
        } catch (const std::exception& e) {
            Engine::Log::Error(std::string("Cannot save the profiles at exit: ") + e.what());
        }
    }
    instance_ = nullptr;
    LanguageHelper::SetLanguageSettings(nullptr);
}

// Returns false when start-up must stop. An absent process list means the answer is unknown, which
// does not block the start.
bool PersistenceManager::GuardSingleInstance() {
    std::optional<std::vector<std::string>> names;
    if (environment_.runningProcessNames) names = environment_.runningProcessNames();
    if (!names) {
        Engine::Log::Info("PersistenceManager had no access to Processes (that's not a big problem)");
        return true;
    }
    // One match is this process itself; two or more mean another copy.
    if (SaveReset::CountRunningCopies(*names, environment_.productName) <= 1) return true;
    // Another copy owns the save files: touch nothing, neither now nor at exit.
    Engine::Log::Warning(environment_.productName + " is already running; quitting");
    quitting_ = true;
    if (environment_.quitApplication) environment_.quitApplication();
    return false;
}

// Moves old saves aside if the version requires it, then records the current version. The order of
// the branches matters: a missing version may also come from a lost record, and those two cases
// must be ruled out before IsResetNeeded is asked.
void PersistenceManager::RunVersionReset() {
    Engine::KeyValueStore* store = environment_.keyValueStore;
    if (store == nullptr) return;
    std::optional<std::string> stored;
    if (store->HasKey(kVersionKey)) stored = store->GetString(kVersionKey);
    if (!stored && store->WasUnreadable()) {
        // The version was lost with an unreadable store, not never written: keep the saves.
        Engine::Log::Warning("The stored version could not be read; the save files are kept");
    } else if (!stored && SaveReset::HasProfiles(saveLocation)) {
        // Profiles without a version: the record was lost (a deleted or damaged settings file),
        // not an old installation; the saves stay where they are.
        Engine::Log::Warning("No stored version, but profiles exist; the save files are kept");
    } else if (SaveReset::IsResetNeeded(stored, environment_.version)) {
        SaveReset::MoveSaveFilesAside(saveLocation, std::chrono::system_clock::now());
    }
    // Recorded in each case, also when the saves were kept, so the next start compares against
    // this version.
    store->SetString(kVersionKey, environment_.version);
    try {
        store->Save();
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("Cannot store the version: ") + e.what());
    }
}

// The asset name alone makes the file name, as in "GameSettings.pso", so two assets with one name
// would overwrite each other.
fs::path PersistenceManager::SettingsFile(const SettingsAsset& asset) const {
    return saveLocation / (asset.AssetName() + ".pso");
}

// Each asset is handled separately, so one bad file does not keep the others from loading. A
// missing file is normal on a first start and leaves the defaults.
void PersistenceManager::LoadSettings() {
    for (SettingsAsset* asset : generalSettings_) {
        const fs::path file = SettingsFile(*asset);
        std::error_code error;
        if (!fs::exists(file, error)) continue;
        try {
            asset->ReadJson(Tarvex::Persistence::JsonFields::ParseObject(SaveFileWrapper::Read(file), asset->AssetName()));
        } catch (const std::exception& e) {
            // The asset keeps its defaults; the file stays for the player to recover.
            Engine::MoveAsideAndLog(file, e.what());
        }
    }
}

// Accepts a file if it parses, has a GUID as id and shares neither name nor id with a profile
// loaded before it. A refused file must be moved aside and not just skipped, because SaveProfiles
// deletes profile files that belong to no loaded profile.
void PersistenceManager::LoadProfiles() {
    for (const fs::path& file : ListProfileFiles(saveLocation)) {
        auto profile = std::make_unique<Profile>();
        try {
            profile->ReadJson(Tarvex::Persistence::JsonFields::ParseObject(SaveFileWrapper::Read(file), "Profile"));
            // The id names files and folders: only the standard GUID form may do that.
            if (!Engine::IsGuid(profile->profileId)) throw std::invalid_argument("profileId is not a GUID");
        } catch (const std::exception& e) {
            Engine::MoveAsideAndLog(file, e.what());
            continue;
        }
        if (profiles_.Contains(profile->profileName)) {
            Engine::MoveAsideAndLog(file, "a profile named \"" + profile->profileName + "\" was already loaded");
            continue;
        }
        // Two profiles with one id would write one file.
        if (profiles_.FindById(profile->profileId) != nullptr) {
            Engine::MoveAsideAndLog(file, "a profile with id " + profile->profileId + " was already loaded");
            continue;
        }
        profiles_.Add(std::move(profile));
    }
}

bool PersistenceManager::CanWrite() const {
    // Before start-up has read the files, a save would replace them with defaults; after finding
    // another running copy, the files are that copy's.
    if (started_ && !quitting_) return true;
    Engine::Log::Warning("Save files are not written: " + std::string(quitting_ ? "another copy is running" : "not started yet"));
    return false;
}

// Repeated before the writes, as the folder may have disappeared during the run. An existing
// folder is left alone; a failure throws to the caller of the save.
void PersistenceManager::EnsureSaveFolder() const { fs::create_directories(saveLocation); }

// --- settings

void PersistenceManager::SetCurrentLanguage(Language language) {
    // Choosing the same language again neither writes the file nor makes the listeners refresh.
    if (language == settings_.Language) return;
    settings_.Language = language;
    try {
        // Loaded before the event is raised, since listeners look their texts up at once.
        LanguageHelper::GetXmlLanguageDocument();
    } catch (const std::exception& e) {
        // The old texts stay; the choice itself is still kept.
        Engine::Log::Error(std::string("Cannot load the texts of the new language: ") + e.what());
    }
    SaveGlobalSettings();
    OnLanguageChanged.Raise();
}

void PersistenceManager::SetForceKeyboardControllerNavigation(bool value) {
    settings_.ForceKeyboardControllerNavigation = value;
    SaveGlobalSettings();
}

void PersistenceManager::SetKeepMouseDuringControllerUse(bool value) {
    settings_.KeepMouseDuringControllerUse = value;
    SaveGlobalSettings();
}

// Height comes before width here, and both are plain integers, so a swapped call would compile
// unnoticed.
void PersistenceManager::SaveResolution(std::int32_t height, std::int32_t width) {
    settings_.ResolutionHeight = height;
    settings_.ResolutionWidth = width;
    SaveGlobalSettings();
}

// Writes all registered assets, not just the one that changed. If a write throws, the assets after
// it are not written.
void PersistenceManager::SaveGlobalSettings() {
    if (!CanWrite()) return;
    EnsureSaveFolder();
    for (const SettingsAsset* asset : generalSettings_) {
        SaveFileWrapper::Write(SettingsFile(*asset), asset->ToJson().dump());
    }
}

// Keeps the bare pointer, so the asset must stay alive until the last save. Add it before Awake:
// later it misses LoadSettings, and the next save replaces its file with the values it holds then.
void PersistenceManager::AddSettingsAsset(SettingsAsset* asset) {
    if (asset != nullptr) generalSettings_.push_back(asset);
}

// --- profiles

void PersistenceManager::SetCurrentProfile(Profile* profile) {
    // Only the pointer is kept, so the profile must belong to profiles_ or be null. Null stores an
    // empty name, which Awake reads as no profile.
    currentProfile_ = profile;
    settings_.CurrentProfile = profile != nullptr ? profile->profileName : std::string();
    SaveGlobalSettings();
    OnCurrentProfileChanged.Raise();
}

// A name already in use is invalid as well, so renaming a profile to its own name fails. The
// length is left to the callers, which throw for it.
bool PersistenceManager::IsValidName(std::string_view name) const {
    return !name.empty() && !IsBlank(name) && IsStorableText(name) && !profiles_.Contains(name);
}

bool PersistenceManager::AddProfile(const std::string& name) {
    if (!IsValidName(name)) return false;
    if (CharacterCount(name) > kMaxNameLength) ThrowTooLong();
    auto profile = std::make_unique<Profile>();
    profile->profileName = name;
    // Written before it joins the list, so if the write throws, the list and the current profile
    // are unchanged.
    SaveNewProfile(*profile);
    Profile* added = profile.get();
    profiles_.Add(std::move(profile));
    SetCurrentProfile(added);
    return true;
}

bool PersistenceManager::EditProfileName(const std::string& profileName, const std::string& newName) {
    Profile* profile = profiles_.Find(profileName);
    if (!IsValidName(newName) || profile == nullptr) return false;
    if (CharacterCount(newName) > kMaxNameLength) ThrowTooLong();
    // The settings find the current profile by its name, so they have to follow the rename, or the
    // next start would begin without a profile.
    if (profile == currentProfile_) {
        settings_.CurrentProfile = newName;
        SaveGlobalSettings();
    }
    profiles_.Rename(profileName, newName);
    SaveProfile(*profile);
    return true;
}

void PersistenceManager::DeleteProfile(const std::string& profileName) {
    Profile* profile = profiles_.Find(profileName);
    if (profile == nullptr) return;
    // Cleared while the profile still exists, so neither currentProfile_ nor a listener of the
    // event is left with a dangling pointer.
    if (profile == currentProfile_) SetCurrentProfile(nullptr);
    if (itemWindowStorage_ != nullptr && Engine::IsGuid(profile->profileId)) {
        itemWindowStorage_->DeleteItemWindowsForProfile(profile->profileId);
    }
    // Holds the profile until the function ends, because its id and file name are still needed
    // after it has left the list.
    const std::unique_ptr<Profile> removed = profiles_.Remove(profileName);
    // A profile that was never written has an empty id and therefore no file to delete.
    if (!Engine::IsGuid(removed->profileId)) return;
    std::error_code error;
    // A file that is already gone is not an error for this overload, so just real failures are
    // logged.
    fs::remove(saveLocation / removed->GetFileName(), error);
    if (error) Engine::Log::Error("Cannot delete the file of profile " + profileName + ": " + error.message());
}

// Does no checks of its own: callers make sure first that writing is allowed, the folder exists
// and the id is a GUID.
void PersistenceManager::WriteProfile(const Profile& profile) {
    SaveFileWrapper::Write(saveLocation / profile.GetFileName(), profile.ToJson().dump());
}

void PersistenceManager::SaveProfile(const Profile& profile) {
    // An empty id means the profile has not been through SaveNewProfile. The id is checked before
    // CanWrite, so a wrong call throws even when nothing would be written.
    if (profile.profileId.empty()) {
        throw InvalidOperationError("Dont save new profiles with this, use save new profile instead");
    }
    if (!Engine::IsGuid(profile.profileId)) throw std::invalid_argument("Profile id is not a GUID: " + profile.profileId);
    if (!CanWrite()) return;
    Engine::Log::Info("Saving profile: " + profile.profileName);
    EnsureSaveFolder();
    WriteProfile(profile);
}

void PersistenceManager::SaveCurrentProfile() {
    if (currentProfile_ != nullptr) SaveProfile(*currentProfile_);
}

void PersistenceManager::SaveNewProfile(Profile& profile) {
    // The profile then stays without an id; a later SaveProfiles that may write gives it one.
    if (!CanWrite()) return;
    EnsureSaveFolder();
    Engine::Log::Info("Saving new profile: " + profile.profileName);
    // Names are gathered from the disk and from the list, since a file may belong to no loaded
    // profile and a loaded profile may have lost its file.
    std::set<std::string> taken;
    for (const fs::path& file : ListProfileFiles(saveLocation)) taken.insert(file.filename().string());
    for (const auto& other : profiles_) {
        if (!other->profileId.empty()) taken.insert(other->GetFileName());
    }
    do {
        // The file name depends on the id, so the id has to be set before the name can be tested.
        profile.profileId = Engine::NewGuid();
    } while (taken.count(profile.GetFileName()) != 0);
    WriteProfile(profile);
}

void PersistenceManager::SaveProfiles() {
    if (!CanWrite()) return;
    EnsureSaveFolder();
    // Every profile is replaced in place first; only then are files of profiles that are gone
    // removed, so a crash in between loses nothing.
    std::set<std::string> written;
    for (const auto& profile : profiles_) {
        if (Engine::IsGuid(profile->profileId)) {
            WriteProfile(*profile);
        } else {
            SaveNewProfile(*profile);
        }
        // Taken after the save, as SaveNewProfile may just have set the id that the file name is
        // made from.
        written.insert(profile->GetFileName());
    }
    for (const fs::path& file : ListProfileFiles(saveLocation)) {
        if (written.count(file.filename().string()) != 0) continue;
        std::error_code error;
        fs::remove(file, error);
        if (error) Engine::Log::Error("Cannot delete " + file.string() + ": " + error.message());
    }
}

// No value means there is no such profile; an empty list means a profile without results.
std::optional<std::vector<const BaseRunData*>> PersistenceManager::GetProfileData(std::string_view profileName) const {
    const Profile* profile = profiles_.Find(profileName);
    if (profile == nullptr) return std::nullopt;
    return profile->Results();
}

// --- results and high scores

void PersistenceManager::SendResult(const BaseRunData* runData) {
    // A canceled run is dropped without a message, as is a result that arrives while no profile is
    // chosen.
    if (runData == nullptr || currentProfile_ == nullptr || runData->IsCanceledGame()) return;
    currentProfile_->AddResult(*runData);
    SaveCurrentProfile();
}

// Finds the best score among the profile's finished runs with the same game mode, axis type and
// level. Whether the lowest or the highest is best comes from SortAscending: for scores 12 and 9
// the result is 9 when ascending, otherwise 12.
float PersistenceManager::GetHighScoreForProfile(const BaseRunData& runData, const Profile& profile) const {
    const std::string levelName = runData.LevelName();
    std::vector<const BaseRunData*> matching;
    for (const BaseRunData* result : profile.Results()) {
        if (result->GameModeNumber() != runData.GameModeNumber() || result->AxisType() != runData.AxisType() ||
            result->IsCanceledGame()) {
            continue;
        }
        // An empty level name in runData sets no limit, so runs of all levels are compared.
        if (!levelName.empty() && result->LevelName() != levelName) continue;
        matching.push_back(result);
    }
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    // Without a match the worst possible value is returned, so any finite score beats it and
    // GetHighScore can merge it without a special case.
    if (matching.empty()) return runData.SortAscending() ? kInfinity : -kInfinity;
    const bool ascending = matching.front()->SortAscending();
    float best = matching.front()->ScoreOfRun();
    for (const BaseRunData* result : matching) {
        best = ascending ? std::min(best, result->ScoreOfRun()) : std::max(best, result->ScoreOfRun());
    }
    return best;
}

float PersistenceManager::GetHighScoreForCurrentProfile(const BaseRunData& runData) const {
    if (currentProfile_ == nullptr) {
        return runData.SortAscending() ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
    }
    return GetHighScoreForProfile(runData, *currentProfile_);
}

// Profiles without a matching run do not disturb the result. With bests of 12, none and 9 in
// ascending order, best goes from infinity to 12, stays 12 against infinity, and ends at 9.
float PersistenceManager::GetHighScore(const BaseRunData& runData) const {
    const bool ascending = runData.SortAscending();
    float best = ascending ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
    for (const auto& profile : profiles_) {
        const float score = GetHighScoreForProfile(runData, *profile);
        best = ascending ? std::min(best, score) : std::max(best, score);
    }
    return best;
}

// --- achievements

void PersistenceManager::CheckAchievementNumber(std::int32_t achievementNumber) {
    if (achievementNumber < 0 || static_cast<std::size_t>(achievementNumber) >= Profile::kAchievementCount) {
        throw std::out_of_range("Level number not between 0 and " + std::to_string(Profile::kAchievementCount) +
                                ". Please increase the array length of Profile -> UnlockedAchievements!");
    }
}

void PersistenceManager::CheckAchievementsForGame(AchievementType gameType, float score) {
    if (currentProfile_ == nullptr) return;
    for (const Achievement& achievement : achievements_) {
        // Reached means at least HighScore, which also works for negated times. With a limit of
        // -60, a time of 50 arrives as -50 and unlocks it, while 70 arrives as -70 and is skipped,
        // as -60 is greater.
        if (achievement.Type() != gameType || achievement.HighScore() > score) continue;
        if (!IsAchievementUnlocked(achievement.Id())) AddUnlockedAchievement(achievement.Id());
    }
    // One save after the loop covers all flags set in it, since AddUnlockedAchievement does not
    // save.
    SaveCurrentProfile();
}

// Raises the event just when the flag changes, so a repeated call has no effect. Saving is left to
// the caller.
void PersistenceManager::AddUnlockedAchievement(std::int32_t achievementNumber) {
    CheckAchievementNumber(achievementNumber);
    if (currentProfile_ == nullptr) throw InvalidOperationError("There is no current profile");
    bool& flag = currentProfile_->unlockedAchievements[static_cast<std::size_t>(achievementNumber)];
    if (flag) return;
    flag = true;
    OnAchievementUnlocked.Raise(achievementNumber);
}

// Without a profile argument the current one is asked, and with neither the answer is false. A
// number out of range throws in each case.
bool PersistenceManager::IsAchievementUnlocked(std::int32_t achievementNumber, const Profile* profile) const {
    CheckAchievementNumber(achievementNumber);
    const Profile* which = profile != nullptr ? profile : currentProfile_;
    return which != nullptr && which->unlockedAchievements[static_cast<std::size_t>(achievementNumber)];
}

// --- levels and tutorials

void PersistenceManager::AddCompletedLevel(std::int32_t id) {
    if (id < 0) throw std::invalid_argument("Node Id cant be negative!");
    if (currentProfile_ == nullptr) throw InvalidOperationError("There is no current profile");
    auto& levels = currentProfile_->completedLevels;
    // Completing a level again adds no second entry, raises no event and saves nothing.
    if (std::find(levels.begin(), levels.end(), id) != levels.end()) return;
    levels.push_back(id);
    OnCompletedLevelsUpdated.Raise();
    SaveCurrentProfile();
}

// With prerequisites 1 and 2, level 3 is locked while only 1 is completed, unlocked once both are,
// and completed when 3 is in the list too. If 3 is in the list but 2 is not, the data contradicts
// itself and the call throws.
LevelStatus PersistenceManager::CheckLevelStatus(std::int32_t id, std::span<const std::int32_t> prerequisites) const {
    static const std::vector<std::int32_t> kNone;
    // Without a profile nothing counts as completed. A level without prerequisites is still
    // unlocked then, as all_of is true for an empty range.
    const auto& levels = currentProfile_ != nullptr ? currentProfile_->completedLevels : kNone;
    const auto isCompleted = [&](std::int32_t level) {
        return std::find(levels.begin(), levels.end(), level) != levels.end();
    };
    const bool all = std::all_of(prerequisites.begin(), prerequisites.end(), isCompleted);
    if (!isCompleted(id)) return all ? LevelStatus::unlocked : LevelStatus::locked;
    if (all) return LevelStatus::completed;
    throw InvalidOperationError("The level is completed even though it shouldnt even be unlocked");
}

void PersistenceManager::SetPlayedForGame(std::int32_t gameModeNumber) {
    if (currentProfile_ == nullptr) return;
    bool* flag = nullptr;
    // Choosing the flag first lets the test and the save below serve all games. A number without a
    // tutorial flag is ignored.
    switch (gameModeNumber) {
        case 1: flag = &currentProfile_->hasSeenSubmarineTutorial; break;
        case 2: flag = &currentProfile_->hasSeenDartTutorial; break;
        case 5: flag = &currentProfile_->hasSeenPinataTutorial; break;
        case 42: flag = &currentProfile_->hasSeenShellTutorial; break;
        case 100: flag = &currentProfile_->hasSeenUfoTutorial; break;
        default: return;
    }
    // The flag is set once, so later rounds of the same game do not write the profile again.
    if (*flag) return;
    *flag = true;
    SaveCurrentProfile();
}

}  // namespace Spatium
