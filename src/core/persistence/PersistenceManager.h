#pragma once
// Everything the player keeps between runs: the global settings, the profiles with their results,
// completed levels, achievements and tutorial flags, and the save files they live in. One shared
// component for the whole run of the application; a second instance removes itself.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/language/LanguageSettings.h"
#include "core/persistence/Achievement.h"
#include "core/persistence/GameSettings.h"
#include "core/persistence/IItemWindowStorage.h"
#include "core/persistence/LevelStatus.h"
#include "core/persistence/Profile.h"
#include "core/persistence/ProfileTable.h"
#include "core/persistence/SettingsAsset.h"
#include "core/rundata/BaseRunData.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Engine {
class KeyValueStore;
}

namespace Spatium {

class PersistenceManager : public Engine::Component, public LanguageSettings {
public:
    static constexpr std::size_t kMaxNameLength = 20;
    static constexpr const char* kVersionKey = "ProjectVersion";

    // What start-up takes from the platform; tests bring their own.
    struct Environment {
        std::filesystem::path saveLocation;
        std::string version;
        std::string productName;
        Engine::KeyValueStore* keyValueStore = nullptr;  // holds "ProjectVersion"; must outlive the manager
        // Names of the running processes; none where the list cannot be read.
        std::function<std::optional<std::vector<std::string>>()> runningProcessNames;
        std::function<void()> quitApplication;
        std::vector<Achievement> achievements;

        // The application's folders, version, process list, key-value store and achievement list.
        static Environment FromPlatform();
    };

    PersistenceManager();
    explicit PersistenceManager(Environment environment);
    ~PersistenceManager() override;

    static PersistenceManager* Instance() { return instance_; }

    // Start-up: becomes the shared instance (or removes itself), guards against a second running
    // copy, resets old save files, loads the settings and the profiles, selects the current one.
    void Awake() override;
    // Application end: writes the settings and all profiles.
    void OnDestroy() override;

    // True when start-up found another running copy and asked the application to quit; nothing
    // was loaded and nothing will be saved.
    bool IsQuitting() const { return quitting_; }

    // --- settings
    Language CurrentLanguage() const { return settings_.Language; }
    // A different value is stored, the texts reloaded, the settings saved and OnLanguageChanged
    // raised; the same value does nothing.
    void SetCurrentLanguage(Language language);
    bool ForceKeyboardControllerNavigation() const { return settings_.ForceKeyboardControllerNavigation; }
    void SetForceKeyboardControllerNavigation(bool value);
    bool KeepMouseDuringControllerUse() const { return settings_.KeepMouseDuringControllerUse; }
    void SetKeepMouseDuringControllerUse(bool value);
    bool UseKeyboardControllerNavigation() const { return false; }
    bool ShouldShowMouse() const { return false; }
    // Stores the resolution and saves the settings.
    void SaveResolution(std::int32_t height, std::int32_t width);
    // Writes every settings asset to "<name>.pso".
    void SaveGlobalSettings();
    GameSettings& Settings() { return settings_; }
    const GameSettings& Settings() const { return settings_; }
    // A further settings asset kept as "<AssetName>.pso"; register before start-up. Must outlive
    // the manager.
    void AddSettingsAsset(SettingsAsset* asset);

    // LanguageSettings: the language lives in the settings.
    Language GetLanguage() const override { return CurrentLanguage(); }
    void SetLanguage(Language language) override { SetCurrentLanguage(language); }
    [[nodiscard]] Engine::Subscription SubscribeLanguageChanged(std::function<void()> handler) override {
        return OnLanguageChanged.Subscribe([h = std::move(handler)] { h(); });
    }

    // --- profiles
    Profile* CurrentProfile() const { return currentProfile_; }
    // Stores the profile (or none), names it in the settings, saves them and raises
    // OnCurrentProfileChanged. The profile must be in the table (or null).
    void SetCurrentProfile(Profile* profile);
    const ProfileTable& Profiles() const { return profiles_; }

    // False for an empty or blank name, for a name already in the table (exact match) and for
    // one that is not UTF-8 text.
    bool IsValidName(std::string_view name) const;
    bool NameAlreadyTaken(std::string_view name) const { return profiles_.Contains(name); }
    // False for a name that is not valid; std::invalid_argument "Name is too long. This should not
    // be possible with the UI!" above 20 characters; otherwise creates, saves and selects it.
    bool AddProfile(const std::string& name);
    // Renames keeping the file; false when the new name is not valid or the profile missing.
    bool EditProfileName(const std::string& profileName, const std::string& newName);
    // Deselects it if current, deletes its item windows, removes it and deletes its file.
    void DeleteProfile(const std::string& profileName);

    // Replaces the profile's file. InvalidOperationError for a profile without an id.
    void SaveProfile(const Profile& profile);
    void SaveCurrentProfile();
    // Gives the profile a new id whose file name is not taken and writes its file.
    void SaveNewProfile(Profile& profile);
    // Writes every profile, then removes profile files that belong to none of them.
    void SaveProfiles();
    // The profile's results, or none when there is no such profile.
    std::optional<std::vector<const BaseRunData*>> GetProfileData(std::string_view profileName) const;

    // --- results, high scores, achievements, levels
    // Stores a copy of a finished (not cancelled) run in the current profile and saves it.
    void SendResult(const BaseRunData* runData);
    float GetHighScoreForProfile(const BaseRunData& runData, const Profile& profile) const;
    float GetHighScoreForCurrentProfile(const BaseRunData& runData) const;
    // The best over all profiles.
    float GetHighScore(const BaseRunData& runData) const;

    const std::vector<Achievement>& Achievements() const { return achievements_; }
    void CheckAchievementsForGame(AchievementType gameType, float score);
    // std::out_of_range outside 0..49. Does not save (callers do).
    void AddUnlockedAchievement(std::int32_t achievementNumber);
    // For the given profile, or the current one when none is given.
    bool IsAchievementUnlocked(std::int32_t achievementNumber, const Profile* profile = nullptr) const;

    void AddCompletedLevel(std::int32_t id);
    LevelStatus CheckLevelStatus(std::int32_t id, std::span<const std::int32_t> prerequisites) const;
    // Marks the tutorial of game mode 1, 2, 5, 42 or 100 as seen.
    void SetPlayedForGame(std::int32_t gameModeNumber);

    // The storage whose item windows go with a deleted profile. Must outlive the manager.
    void SetItemWindowStorage(IItemWindowStorage* storage) { itemWindowStorage_ = storage; }

    const std::filesystem::path& SaveLocation() const { return saveLocation; }

    Engine::Event<> OnLanguageChanged;
    Engine::Event<> OnCompletedLevelsUpdated;
    Engine::Event<> OnCurrentProfileChanged;
    Engine::Event<> OnLoadEstimationSessionFiles;  // nothing raises it
    // A newly unlocked achievement, by id; the unlock popup of the interface listens.
    Engine::Event<std::int32_t> OnAchievementUnlocked;

private:
    bool GuardSingleInstance();
    void RunVersionReset();
    void LoadSettings();
    void LoadProfiles();
    void WriteProfile(const Profile& profile);
    void EnsureSaveFolder() const;
    bool CanWrite() const;
    std::filesystem::path SettingsFile(const SettingsAsset& asset) const;
    static void CheckAchievementNumber(std::int32_t achievementNumber);

    static inline PersistenceManager* instance_ = nullptr;

    Environment environment_;
    std::filesystem::path saveLocation;
    GameSettings settings_;
    std::vector<SettingsAsset*> generalSettings_;
    std::vector<Achievement> achievements_;
    ProfileTable profiles_;
    Profile* currentProfile_ = nullptr;
    IItemWindowStorage* itemWindowStorage_ = nullptr;
    bool started_ = false;
    bool quitting_ = false;
};

}  // namespace Spatium
