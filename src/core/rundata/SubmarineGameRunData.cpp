/*
 * Keeps the time, lives lost and remaining camera charge of a submarine run beside the limits it
 * was played with. SetValues fills in the result, Values turns it into display texts, and ToJson
 * and ReadFields store and restore it. Options lets the difficulty selection change axis set,
 * camera charge and lives directly on the record.
 */
#include "core/rundata/SubmarineGameRunData.h"

#include "core/rundata/NumberText.h"

namespace Spatium {

std::vector<std::string> SubmarineGameRunData::Values() const {
    // Only the charge left is kept, so the amount used depends on the current maximum: 10 with 3.5
    // left shows 6.5. Changing maxCameraCharge after a run changes this text too.
    const float lightUsed = static_cast<float>(maxCameraCharge) - cameraChargeLeft;
    return {FormatRounded(timeNeeded, 2), std::to_string(livesLost), FormatRounded(lightUsed, 2)};
}

std::vector<Spatium::AxisType> SubmarineGameRunData::XAxisTypeValues() const {
    using A = Spatium::AxisType;
    return {A::XY, A::XZ, A::ZY, A::XYZ};
}

// Replaces the result only; limits, level and the canceled flag stay as they were.
void SubmarineGameRunData::SetValues(float timeNeededOfRun, std::int32_t livesLostOfRun, float cameraCharge) {
    timeNeeded = timeNeededOfRun;
    livesLost = livesLostOfRun;
    cameraChargeLeft = cameraCharge;
    timeOfRun = Now();
}

// The level, the configuration and the result; the campaign goal and the adaptivity flag are
// left out, as in the other records.
bool SubmarineGameRunData::FieldsEqual(const SubmarineGameRunData& o) const {
    // Floats are compared exactly, so times of 12.301 and 12.304 differ although both round to the
    // same two places. timeOfRun is not in the JSON, so a finished run is unequal to its copy
    // loaded into a new record.
    return levelName == o.levelName && levelPath == o.levelPath && axisType == o.axisType &&
           timeNeeded == o.timeNeeded && livesLost == o.livesLost && cameraChargeLeft == o.cameraChargeLeft &&
           maxLives == o.maxLives && maxCameraCharge == o.maxCameraCharge && timeOfRun == o.timeOfRun &&
           isCanceledGame == o.isCanceledGame && isCampaignLevel == o.isCampaignLevel;
}

BaseRunData::Json SubmarineGameRunData::ToJson() const {
    Json json = Json::object();
    json["levelName"] = levelName;
    json["levelPath"] = levelPath;
    json["axisType"] = static_cast<std::int32_t>(axisType);
    RunDataJson::WriteFloat(json, "timeNeeded", timeNeeded);
    json["livesLost"] = livesLost;
    RunDataJson::WriteFloat(json, "cameraChargeLeft", cameraChargeLeft);
    json["maxLives"] = maxLives;
    json["maxCameraCharge"] = maxCameraCharge;
    json["isCanceledGame"] = isCanceledGame;
    json["isCampaignLevel"] = isCampaignLevel;
    json["scoreToReach"] = scoreToReach;
    json["isAdaptivityEnabled"] = isAdaptivityEnabled;
    return json;
}

// A missing key keeps the value the record already has, which in a new record is the default, such
// as 10 for maxCameraCharge. A new stored field needs a line both here and in ToJson.
void SubmarineGameRunData::ReadFields(const Json& json) {
    using RunDataJson::Read;
    Read(json, "levelName", levelName);
    Read(json, "levelPath", levelPath);
    Read(json, "axisType", axisType);
    Read(json, "timeNeeded", timeNeeded);
    Read(json, "livesLost", livesLost);
    Read(json, "cameraChargeLeft", cameraChargeLeft);
    Read(json, "maxLives", maxLives);
    Read(json, "maxCameraCharge", maxCameraCharge);
    Read(json, "isCanceledGame", isCanceledGame);
    Read(json, "isCampaignLevel", isCampaignLevel);
    Read(json, "scoreToReach", scoreToReach);
    Read(json, "isAdaptivityEnabled", isAdaptivityEnabled);
}

// The axis option applies through SetAxisType because SetXAxisType ignores its argument. All
// callbacks point at this record, which must stay alive and in place while the list is used.
std::vector<RunDataOption> SubmarineGameRunData::Options() {
    std::vector<RunDataOptionValue> axes, charges, lives;
    for (auto axis : XAxisTypeValues()) axes.emplace_back(axis);
    for (auto n : XMaxCameraChargeValues()) charges.emplace_back(n);
    for (auto n : XMaxLivesValues()) lives.emplace_back(n);
    return {
        {"XAxisType", std::move(axes), [this] { return RunDataOptionValue(XAxisType()); },
         [this](const RunDataOptionValue& v) { SetAxisType(std::get<Spatium::AxisType>(v)); }},
        {"XMaxCameraCharge", std::move(charges), [this] { return RunDataOptionValue(MaxCameraCharge()); },
         [this](const RunDataOptionValue& v) { SetMaxCameraCharge(std::get<std::int32_t>(v)); }},
        {"XMaxLives", std::move(lives), [this] { return RunDataOptionValue(MaxLives()); },
         [this](const RunDataOptionValue& v) { SetMaxLives(std::get<std::int32_t>(v)); }},
    };
}

}  // namespace Spatium
