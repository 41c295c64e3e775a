/*
 * Holds the result, settings and JSON form of a shell game run. SetValues records a finished run,
 * ToJson and ReadFields carry the fields to and from storage, and Options exposes the axis set and
 * lives to the difficulty selection. The shared base calls FieldsEqual and ReadFields.
 */
#include "core/rundata/ShellGameRunData.h"

#include "core/rundata/NumberText.h"

namespace Spatium {

std::vector<std::string> ShellGameRunData::Values() const { return {FormatNumber(scoreOfRun)}; }

std::vector<Spatium::AxisType> ShellGameRunData::XAxisTypeValues() const {
    using A = Spatium::AxisType;
    return {A::X, A::Y, A::Z, A::XY, A::XZ, A::ZY, A::XYZ};
}

void ShellGameRunData::SetValues(float score) {
    scoreOfRun = score;
    timeOfRun = Now();
}

// scoreToReach and isAdaptivityEnabled don't count. timeOfRun does, though ToJson omits it, so a
// finished run differs from its copy loaded into a new record.
bool ShellGameRunData::FieldsEqual(const ShellGameRunData& o) const {
    return levelName == o.levelName && levelPath == o.levelPath && timeOfRun == o.timeOfRun &&
           scoreOfRun == o.scoreOfRun && axisType == o.axisType && maxLives == o.maxLives &&
           isCanceledGame == o.isCanceledGame && isCampaignLevel == o.isCampaignLevel;
}

BaseRunData::Json ShellGameRunData::ToJson() const {
    Json json = Json::object();
    json["levelName"] = levelName;
    json["levelPath"] = levelPath;
    RunDataJson::WriteFloat(json, "scoreOfRun", scoreOfRun);
    json["axisType"] = static_cast<std::int32_t>(axisType);
    json["maxLives"] = maxLives;
    json["isCanceledGame"] = isCanceledGame;
    json["isCampaignLevel"] = isCampaignLevel;
    json["scoreToReach"] = scoreToReach;
    json["isAdaptivityEnabled"] = isAdaptivityEnabled;
    return json;
}

// Keys must match those in ToJson. ReadJson calls this on a copy, so a refused value halfway
// through doesn't leave a half-read record.
void ShellGameRunData::ReadFields(const Json& json) {
    using RunDataJson::Read;
    Read(json, "levelName", levelName);
    Read(json, "levelPath", levelPath);
    Read(json, "scoreOfRun", scoreOfRun);
    Read(json, "axisType", axisType);
    Read(json, "maxLives", maxLives);
    Read(json, "isCanceledGame", isCanceledGame);
    Read(json, "isCampaignLevel", isCampaignLevel);
    Read(json, "scoreToReach", scoreToReach);
    Read(json, "isAdaptivityEnabled", isAdaptivityEnabled);
}

// The callbacks capture this record, so the list must not outlive it, and a clone needs its own
// Options call. Applying a value of another variant type throws std::bad_variant_access.
std::vector<RunDataOption> ShellGameRunData::Options() {
    std::vector<RunDataOptionValue> axes;
    for (auto axis : XAxisTypeValues()) axes.emplace_back(axis);
    std::vector<RunDataOptionValue> lives;
    for (auto n : XMaxLivesValues()) lives.emplace_back(n);
    return {
        {"XAxisType", std::move(axes), [this] { return RunDataOptionValue(XAxisType()); },
         [this](const RunDataOptionValue& v) { SetAxisType(std::get<Spatium::AxisType>(v)); }},
        {"XMaxLives", std::move(lives), [this] { return RunDataOptionValue(XMaxLives()); },
         [this](const RunDataOptionValue& v) { SetMaxLives(std::get<std::int32_t>(v)); }},
    };
}

}  // namespace Spatium
