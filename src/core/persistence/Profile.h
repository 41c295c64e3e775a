#pragma once
// A player's profile: name, id, completed campaign levels, unlocked achievements, the stored results
// of every game and the tutorial flags. Kept as "profile_<id with underscores>.psop".
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/rundata/GM2RunData.h"
#include "core/rundata/PinataRunData.h"
#include "core/rundata/RunDataJson.h"
#include "core/rundata/ShellGameRunData.h"
#include "core/rundata/SubmarineGameRunData.h"
#include "core/rundata/UfoRunData.h"

namespace Spatium {

class Profile {
public:
    using Json = RunDataJson::Json;
    static constexpr std::size_t kAchievementCount = 50;

    // Fields in declaration order, stored under their own names.
    std::string profileName;
    std::string profileId;  // a GUID once saved; empty before
    std::vector<std::int32_t> completedLevels;
    std::array<bool, kAchievementCount> unlockedAchievements{};
    std::vector<SubmarineGameRunData> gm1Results;
    std::vector<GM2RunData> gm2Results;
    std::vector<ShellGameRunData> shellResults;
    std::vector<UfoRunData> ufoResults;
    std::vector<PinataRunData> pinataResults;
    bool hasSeenPinataTutorial = false;
    bool hasSeenShellTutorial = false;
    bool hasSeenUfoTutorial = false;
    bool hasSeenDartTutorial = false;
    bool hasSeenSubmarineTutorial = false;

    const std::string& ProfileName() const { return profileName; }
    void SetProfileName(std::string name) { profileName = std::move(name); }
    const std::string& ProfileId() const { return profileId; }
    void SetProfileId(std::string id) { profileId = std::move(id); }
    const std::vector<std::int32_t>& CompletedLevels() const { return completedLevels; }
    std::vector<std::int32_t>& CompletedLevels() { return completedLevels; }
    const std::array<bool, kAchievementCount>& UnlockedAchievements() const { return unlockedAchievements; }
    std::array<bool, kAchievementCount>& UnlockedAchievements() { return unlockedAchievements; }

    bool HasSeenPinataTutorial() const { return hasSeenPinataTutorial; }
    void SetHasSeenPinataTutorial(bool v) { hasSeenPinataTutorial = v; }
    bool HasSeenShellTutorial() const { return hasSeenShellTutorial; }
    void SetHasSeenShellTutorial(bool v) { hasSeenShellTutorial = v; }
    bool HasSeenUfoTutorial() const { return hasSeenUfoTutorial; }
    void SetHasSeenUfoTutorial(bool v) { hasSeenUfoTutorial = v; }
    bool HasSeenDartTutorial() const { return hasSeenDartTutorial; }
    void SetHasSeenDartTutorial(bool v) { hasSeenDartTutorial = v; }
    bool HasSeenSubmarineTutorial() const { return hasSeenSubmarineTutorial; }
    void SetHasSeenSubmarineTutorial(bool v) { hasSeenSubmarineTutorial = v; }

    // Every stored result, in the order submarine, dart, pinata, shell, UFO. The pointers stay
    // valid until the next result is added.
    std::vector<const BaseRunData*> Results() const;

    // Files the record under its game mode. Raises std::invalid_argument "Result is null or doesnt
    // contain any result data" for a record without values, "Game mode not supported in parsing"
    // for an unknown game mode, and for a record whose class is not the one of its game mode.
    void AddResult(const BaseRunData& runResult);

    // "profile_" + id with every "-" replaced by "_" + ".psop".
    std::string GetFileName() const;

    Json ToJson() const;
    // Overwrites the fields present in json; the older keys "ProfileName" and "hasPlayed<Game>"
    // are read too (the current keys win). Raises std::invalid_argument on a value of the wrong
    // type, leaving the profile unchanged.
    void ReadJson(const Json& json);
};

}  // namespace Spatium
