/*
 * Turns a player's profile into JSON and back, and files finished runs into one typed list per
 * game mode. AddResult picks the list from the run's mode number, and Results later gathers the
 * five lists as base-class pointers. ToJson and ReadJson must agree on the key names, so a field
 * added to one needs its counterpart in the other. Reading works on a copy that replaces the
 * profile only at the end, while the helpers above handle result lists and achievement flags.
 */
#include "core/persistence/Profile.h"

#include <stdexcept>

namespace Spatium {
namespace {

using Json = Profile::Json;
namespace Fields = Tarvex::Persistence::JsonFields;

// The mode number alone doesn't prove the class, so the cast checks it: a run reporting mode 2
// that isn't a GM2RunData gives a null pointer and throws before the list is touched. Copying
// through the derived type keeps the fields that a BaseRunData copy would slice off.
template <class Record>
void AppendCopy(std::vector<Record>& list, const BaseRunData& runResult) {
    const auto* record = dynamic_cast<const Record*>(&runResult);
    if (record == nullptr) {
        throw std::invalid_argument("Result of game mode " + std::to_string(runResult.GameModeNumber()) +
                                    " is not a " + Record::kRecordName);
    }
    list.push_back(*record);
}

template <class Record>
Json ResultsToJson(const std::vector<Record>& list) {
    Json array = Json::array();
    for (const Record& record : list) array.push_back(record.ToJson());
    return array;
}

// A missing key leaves out as it was, while an explicit null empties it. Entries collect in a
// local list that is moved over only once all have been read.
template <class Record>
void ReadResults(const Json& json, const char* key, std::vector<Record>& out) {
    const Json* value = Fields::Find(json, key);
    if (value == nullptr) return;
    if (value->is_null()) {
        out.clear();
        return;
    }
    if (!value->is_array()) Fields::Fail(key, "an array was expected");
    std::vector<Record> list;
    list.reserve(value->size());
    for (const Json& entry : *value) {
        // A fresh record for each entry, so fields absent from one entry can't carry over from the
        // one before.
        Record record;
        try {
            record.ReadJson(entry);
        } catch (const std::invalid_argument& e) {
            // Reports the record's own message under the key of the list it came from.
            Fields::Fail(key, e.what());
        }
        list.push_back(std::move(record));
    }
    out = std::move(list);
}

void ReadFlags(const Json& json, const char* key, std::array<bool, Profile::kAchievementCount>& out) {
    const Json* value = Fields::Find(json, key);
    if (value == nullptr) return;
    if (!value->is_array()) Fields::Fail(key, "an array was expected");
    std::array<bool, Profile::kAchievementCount> flags{};
    // A longer list holds nothing an achievement could name; a shorter one leaves the rest locked.
    for (std::size_t i = 0; i < value->size(); ++i) {
        // Checked before the index, so with 60 entries the last ten are dropped but must still be
        // true or false.
        if (!(*value)[i].is_boolean()) Fields::Fail(key, "true or false was expected");
        if (i < flags.size()) flags[i] = (*value)[i].get<bool>();
    }
    out = flags;
}

}  // namespace

// The pointers lead into the profile's own vectors and own nothing. ReadJson replaces those
// vectors, so it ends their validity just as adding a result can.
std::vector<const BaseRunData*> Profile::Results() const {
    std::vector<const BaseRunData*> all;
    all.reserve(gm1Results.size() + gm2Results.size() + pinataResults.size() + shellResults.size() + ufoResults.size());
    for (const auto& r : gm1Results) all.push_back(&r);
    for (const auto& r : gm2Results) all.push_back(&r);
    for (const auto& r : pinataResults) all.push_back(&r);
    for (const auto& r : shellResults) all.push_back(&r);
    for (const auto& r : ufoResults) all.push_back(&r);
    return all;
}

void Profile::AddResult(const BaseRunData& runResult) {
    if (runResult.Values().empty()) throw std::invalid_argument("Result is null or doesnt contain any result data");
    switch (runResult.GameModeNumber()) {
        case 1: AppendCopy(gm1Results, runResult); break;
        case 2: AppendCopy(gm2Results, runResult); break;
        case 5: AppendCopy(pinataResults, runResult); break;
        case 42: AppendCopy(shellResults, runResult); break;
        case 100: AppendCopy(ufoResults, runResult); break;
        default: throw std::invalid_argument("Game mode not supported in parsing");
    }
}

// Works on a copy, so profileId keeps its hyphens: id "12-ab" gives "profile_12_ab.psop".
std::string Profile::GetFileName() const {
    std::string id = profileId;
    for (char& c : id) {
        if (c == '-') c = '_';
    }
    return "profile_" + id + ".psop";
}

// Writes the current keys only, so a profile read from older keys is stored under the new ones.
Json Profile::ToJson() const {
    Json json = Json::object();
    json["profileName"] = profileName;
    json["profileId"] = profileId;
    json["completedLevels"] = completedLevels;
    json["unlockedAchievements"] = unlockedAchievements;
    json["gm1Results"] = ResultsToJson(gm1Results);
    json["gm2Results"] = ResultsToJson(gm2Results);
    json["shellResults"] = ResultsToJson(shellResults);
    json["ufoResults"] = ResultsToJson(ufoResults);
    json["pinataResults"] = ResultsToJson(pinataResults);
    json["hasSeenPinataTutorial"] = hasSeenPinataTutorial;
    json["hasSeenShellTutorial"] = hasSeenShellTutorial;
    json["hasSeenUfoTutorial"] = hasSeenUfoTutorial;
    json["hasSeenDartTutorial"] = hasSeenDartTutorial;
    json["hasSeenSubmarineTutorial"] = hasSeenSubmarineTutorial;
    return json;
}

void Profile::ReadJson(const Json& json) {
    using RunDataJson::Read;
    RunDataJson::RequireObject(json, "Profile");
    // Starting from the present values is what lets absent keys keep them, and an exception from
    // any read below leaves this profile untouched.
    Profile copy = *this;
    // Older files: read the old key first so that a current key, when present too, wins.
    Read(json, "ProfileName", copy.profileName);
    Read(json, "profileName", copy.profileName);
    Read(json, "profileId", copy.profileId);
    Read(json, "completedLevels", copy.completedLevels);
    ReadFlags(json, "unlockedAchievements", copy.unlockedAchievements);
    ReadResults(json, "gm1Results", copy.gm1Results);
    ReadResults(json, "gm2Results", copy.gm2Results);
    ReadResults(json, "shellResults", copy.shellResults);
    ReadResults(json, "ufoResults", copy.ufoResults);
    ReadResults(json, "pinataResults", copy.pinataResults);
    // Each older tutorial key has to come before its current one: with "hasPlayedPinata" true and
    // "hasSeenPinataTutorial" false, the flag ends up false.
    Read(json, "hasPlayedPinata", copy.hasSeenPinataTutorial);
    Read(json, "hasSeenPinataTutorial", copy.hasSeenPinataTutorial);
    Read(json, "hasPlayedShell", copy.hasSeenShellTutorial);
    Read(json, "hasSeenShellTutorial", copy.hasSeenShellTutorial);
    Read(json, "hasPlayedUfo", copy.hasSeenUfoTutorial);
    Read(json, "hasSeenUfoTutorial", copy.hasSeenUfoTutorial);
    Read(json, "hasPlayedDart", copy.hasSeenDartTutorial);
    Read(json, "hasSeenDartTutorial", copy.hasSeenDartTutorial);
    Read(json, "hasPlayedSubmarine", copy.hasSeenSubmarineTutorial);
    Read(json, "hasSeenSubmarineTutorial", copy.hasSeenSubmarineTutorial);
    *this = std::move(copy);
}

}  // namespace Spatium
