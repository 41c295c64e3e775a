/*
 * Converts the pinata record to table texts, to JSON and back, and to its one practice option, the
 * axis. ToJson and ReadFields must agree on each key. SetValues fills in the result and its time,
 * and Values then presents that result in a different order.
 */
#include "core/rundata/PinataRunData.h"

namespace Spatium {

// The order is not that of SetValues: hits 12, rounds 4 and score 30 give "30", "4", "12".
std::vector<std::string> PinataRunData::Values() const {
    return {std::to_string(score), std::to_string(rounds), std::to_string(hits)};
}

// Single axes only; the default X is among them.
std::vector<Spatium::AxisType> PinataRunData::XAxisTypeValues() const {
    return {Spatium::AxisType::X, Spatium::AxisType::Y, Spatium::AxisType::Z};
}

// Hits come first and the score last. All are of the same type, so a mix-up compiles.
void PinataRunData::SetValues(std::int32_t hitsOfRun, std::int32_t roundsOfRun, std::int32_t scoreOfRun) {
    hits = hitsOfRun;
    rounds = roundsOfRun;
    score = scoreOfRun;
    timeOfRun = Now();
}

bool PinataRunData::FieldsEqual(const PinataRunData& o) const {
    // The tolerance is compared exactly. scoreToReach and isAdaptivityEnabled are left out, so
    // runs that differ only in these are equal.
    return levelName == o.levelName && levelPath == o.levelPath && axisType == o.axisType && hits == o.hits &&
           score == o.score && rounds == o.rounds && timeOfRun == o.timeOfRun && tolerance == o.tolerance &&
           isCanceledGame == o.isCanceledGame && isCampaignLevel == o.isCampaignLevel;
}

BaseRunData::Json PinataRunData::ToJson() const {
    Json json = Json::object();
    json["levelName"] = levelName;
    json["levelPath"] = levelPath;
    // The enumerator's number becomes part of the file format: Z is saved as 2.
    json["axisType"] = static_cast<std::int32_t>(axisType);
    json["hits"] = hits;
    json["score"] = score;
    json["rounds"] = rounds;
    RunDataJson::WriteFloat(json, "tolerance", tolerance);
    json["isCanceledGame"] = isCanceledGame;
    json["isCampaignLevel"] = isCampaignLevel;
    json["scoreToReach"] = scoreToReach;
    json["isAdaptivityEnabled"] = isAdaptivityEnabled;
    return json;
}

// Writes straight into the fields, so a Read that raises leaves the earlier ones changed; the
// caller has to protect the record.
void PinataRunData::ReadFields(const Json& json) {
    using RunDataJson::Read;
    Read(json, "levelName", levelName);
    Read(json, "levelPath", levelPath);
    Read(json, "axisType", axisType);
    Read(json, "hits", hits);
    Read(json, "score", score);
    Read(json, "rounds", rounds);
    Read(json, "tolerance", tolerance);
    Read(json, "isCanceledGame", isCanceledGame);
    Read(json, "isCampaignLevel", isCampaignLevel);
    Read(json, "scoreToReach", scoreToReach);
    Read(json, "isAdaptivityEnabled", isAdaptivityEnabled);
}

// The functions capture this and are valid only while the record lives.
std::vector<RunDataOption> PinataRunData::Options() {
    std::vector<RunDataOptionValue> axes;
    for (auto axis : XAxisTypeValues()) axes.emplace_back(axis);
    return {
        {"XAxisType", std::move(axes), [this] { return RunDataOptionValue(XAxisType()); },
         [this](const RunDataOptionValue& v) { SetAxisType(std::get<Spatium::AxisType>(v)); }},
    };
}

}  // namespace Spatium
