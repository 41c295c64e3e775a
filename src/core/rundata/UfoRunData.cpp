/*
 * Holds the counts, seed and stage settings of a UFO run. SetValues stores the outcome, Values
 * gives the texts to show, and ToJson and ReadFields move the stored fields through JSON using the
 * same keys. Options offers axis set, play time and number of groups, writing a chosen value back
 * into the record.
 */
#include "core/rundata/UfoRunData.h"

#include "core/rundata/NumberText.h"

namespace Spatium {

// The counts add up to 60. Entry order matters, since the stage generator pairs entries with its
// colours by position; reordering them would give colours different counts.
UfoRunData::ColorDistribution UfoRunData::DefaultHumanColorDistribution() {
    return {{"redHumans", 30}, {"yellowHumans", 15}, {"darkBlueHumans", 7}, {"lightBlueHumans", 5}, {"greenHumans", 3}};
}

std::vector<std::string> UfoRunData::Values() const {
    return {std::to_string(caughtHumans), std::to_string(wrongHumans), FormatRounded(maxPlayTime, 2)};
}

// The seed is stored with the result, replacing a 0 that asked for a random one, so the record
// names the stage that was played.
void UfoRunData::SetValues(std::int32_t caught, std::int32_t wrong, std::int32_t seedOfRun) {
    caughtHumans = caught;
    wrongHumans = wrong;
    seed = seedOfRun;
    timeOfRun = Now();
}

// The seed counts, so equal scores on different stages stay distinct. The text distances, colour
// distribution, scoreToReach and isAdaptivityEnabled are ignored: records differing only in those
// are equal.
bool UfoRunData::FieldsEqual(const UfoRunData& o) const {
    return caughtHumans == o.caughtHumans && wrongHumans == o.wrongHumans && maxPlayTime == o.maxPlayTime &&
           timeOfRun == o.timeOfRun && levelName == o.levelName && levelPath == o.levelPath &&
           axisType == o.axisType && humanGroups == o.humanGroups && isCampaignLevel == o.isCampaignLevel &&
           seed == o.seed && isCanceledGame == o.isCanceledGame;
}

// humanColorDistribution is left out, so a changed distribution is lost on saving and a new record
// loaded from this JSON has the default one.
BaseRunData::Json UfoRunData::ToJson() const {
    Json json = Json::object();
    json["caughtHumans"] = caughtHumans;
    json["wrongHumans"] = wrongHumans;
    RunDataJson::WriteFloat(json, "maxPlayTime", maxPlayTime);
    json["levelName"] = levelName;
    json["seed"] = seed;
    json["levelPath"] = levelPath;
    json["axisType"] = static_cast<std::int32_t>(axisType);
    json["humanGroups"] = humanGroups;
    json["isCampaignLevel"] = isCampaignLevel;
    json["isCanceledGame"] = isCanceledGame;
    json["isAdaptivityEnabled"] = isAdaptivityEnabled;
    RunDataJson::WriteFloat(json, "textMaxDistance", textMaxDistance);
    RunDataJson::WriteFloat(json, "textMinDistance", textMinDistance);
    RunDataJson::WriteFloat(json, "textDistanceStep", textDistanceStep);
    json["scoreToReach"] = scoreToReach;
    return json;
}

// The order of reads has no effect on the result, except for which key is named when several are
// bad.
void UfoRunData::ReadFields(const Json& json) {
    using RunDataJson::Read;
    Read(json, "caughtHumans", caughtHumans);
    Read(json, "wrongHumans", wrongHumans);
    Read(json, "maxPlayTime", maxPlayTime);
    Read(json, "levelName", levelName);
    Read(json, "seed", seed);
    Read(json, "levelPath", levelPath);
    Read(json, "axisType", axisType);
    Read(json, "humanGroups", humanGroups);
    Read(json, "isCampaignLevel", isCampaignLevel);
    Read(json, "isCanceledGame", isCanceledGame);
    Read(json, "isAdaptivityEnabled", isAdaptivityEnabled);
    Read(json, "textMaxDistance", textMaxDistance);
    Read(json, "textMinDistance", textMinDistance);
    Read(json, "textDistanceStep", textDistanceStep);
    Read(json, "scoreToReach", scoreToReach);
}

// Each list must hold the same variant type its apply callback extracts: float for play time,
// 32-bit integer for groups. An integer 60 passed to the play time option would throw
// std::bad_variant_access.
std::vector<RunDataOption> UfoRunData::Options() {
    std::vector<RunDataOptionValue> axes, times, groups;
    for (auto axis : XAxisTypeValues()) axes.emplace_back(axis);
    for (auto t : XMaxPlayTimeValues()) times.emplace_back(t);
    for (auto n : XHumanGroupsValues()) groups.emplace_back(n);
    return {
        {"XAxisType", std::move(axes), [this] { return RunDataOptionValue(XAxisType()); },
         [this](const RunDataOptionValue& v) { SetAxisType(std::get<Spatium::AxisType>(v)); }},
        {"XMaxPlayTime", std::move(times), [this] { return RunDataOptionValue(MaxPlayTime()); },
         [this](const RunDataOptionValue& v) { SetMaxPlayTime(std::get<float>(v)); }},
        {"XHumanGroups", std::move(groups), [this] { return RunDataOptionValue(HumanGroups()); },
         [this](const RunDataOptionValue& v) { SetHumanGroups(std::get<std::int32_t>(v)); }},
    };
}

}  // namespace Spatium
