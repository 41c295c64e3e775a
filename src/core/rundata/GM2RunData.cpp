/*
 * Converts the dart-board record to table texts, to JSON and back, and to a list of practice
 * options. ToJson and ReadFields name each field by the same key, so a key changed in one must
 * change in the other, and files already saved still carry the old one. SetValues is the step that
 * turns a configured run into a finished one, filling in the result and its time together.
 */
#include "core/rundata/GM2RunData.h"

namespace Spatium {

// The order matches the parameters of SetValues: SetValues(12, 4, 3) gives "12", "4", "3".
std::vector<std::string> GM2RunData::Values() const {
    return {std::to_string(hits), std::to_string(rounds), std::to_string(livesLost)};
}

// All three parameters have the same type, so swapped arguments compile without complaint. The new
// time also takes part in FieldsEqual, which makes two runs with equal results but different times
// unequal.
void GM2RunData::SetValues(std::int32_t hitsOfRun, std::int32_t roundsOfRun, std::int32_t livesLostOfRun) {
    hits = hitsOfRun;
    rounds = roundsOfRun;
    livesLost = livesLostOfRun;
    timeOfRun = Now();
}

// Everything that describes the level and its result; the campaign goal and the adaptivity flag
// are left out, as in the other records.
bool GM2RunData::FieldsEqual(const GM2RunData& o) const {
    // Floats are compared exactly and lists element by element, so {20, 50} differs from {50, 20}.
    // Because timeOfRun is compared but not saved, a fresh record filled from JSON has no time and
    // differs from the finished run it was saved from.
    return levelName == o.levelName && levelPath == o.levelPath && axisType == o.axisType && hits == o.hits &&
           rounds == o.rounds && livesLost == o.livesLost && maxTimeBackingField == o.maxTimeBackingField &&
           minPiecesBackingField == o.minPiecesBackingField && maxLivesBackingField == o.maxLivesBackingField &&
           minRingsBackingField == o.minRingsBackingField &&
           increaseRingsBackingField == o.increaseRingsBackingField &&
           increasePiecesBackingField == o.increasePiecesBackingField &&
           increaseCubesBackingField == o.increaseCubesBackingField &&
           reduceTimeBackingField == o.reduceTimeBackingField &&
           timeReductionBackingField == o.timeReductionBackingField && timeOfRun == o.timeOfRun &&
           isCampaignLevel == o.isCampaignLevel && isCanceledGame == o.isCanceledGame;
}

BaseRunData::Json GM2RunData::ToJson() const {
    Json json = Json::object();
    json["levelName"] = levelName;
    json["levelPath"] = levelPath;
    // Stored as its number, XY as 3 for example, so renumbering AxisType would change the meaning
    // of existing files.
    json["axisType"] = static_cast<std::int32_t>(axisType);
    json["hits"] = hits;
    json["rounds"] = rounds;
    json["livesLost"] = livesLost;
    RunDataJson::WriteFloat(json, "maxTimeBackingField", maxTimeBackingField);
    json["minPiecesBackingField"] = minPiecesBackingField;
    json["maxLivesBackingField"] = maxLivesBackingField;
    json["minRingsBackingField"] = minRingsBackingField;
    json["increaseRingsBackingField"] = increaseRingsBackingField;
    json["increasePiecesBackingField"] = increasePiecesBackingField;
    json["increaseCubesBackingField"] = increaseCubesBackingField;
    json["reduceTimeBackingField"] = reduceTimeBackingField;
    RunDataJson::WriteFloat(json, "timeReductionBackingField", timeReductionBackingField);
    json["isCampaignLevel"] = isCampaignLevel;
    json["isCanceledGame"] = isCanceledGame;
    json["scoreToReach"] = scoreToReach;
    json["isAdaptivityEnabled"] = isAdaptivityEnabled;
    return json;
}

// Fields are overwritten one after another. If a Read raises partway, the earlier fields have
// already changed, so the promise of ReadJson to leave the record unchanged must be kept by the
// caller, not here.
void GM2RunData::ReadFields(const Json& json) {
    using RunDataJson::Read;
    Read(json, "levelName", levelName);
    Read(json, "levelPath", levelPath);
    Read(json, "axisType", axisType);
    Read(json, "hits", hits);
    Read(json, "rounds", rounds);
    Read(json, "livesLost", livesLost);
    Read(json, "maxTimeBackingField", maxTimeBackingField);
    Read(json, "minPiecesBackingField", minPiecesBackingField);
    Read(json, "maxLivesBackingField", maxLivesBackingField);
    Read(json, "minRingsBackingField", minRingsBackingField);
    Read(json, "increaseRingsBackingField", increaseRingsBackingField);
    Read(json, "increasePiecesBackingField", increasePiecesBackingField);
    Read(json, "increaseCubesBackingField", increaseCubesBackingField);
    Read(json, "reduceTimeBackingField", reduceTimeBackingField);
    Read(json, "timeReductionBackingField", timeReductionBackingField);
    Read(json, "isCampaignLevel", isCampaignLevel);
    Read(json, "isCanceledGame", isCanceledGame);
    Read(json, "scoreToReach", scoreToReach);
    Read(json, "isAdaptivityEnabled", isAdaptivityEnabled);
}

// The functions capture this, so the list must not be used after the record is destroyed, and a
// clone needs its own call to Options. Each setter expects the type its choices were built with:
// passing an int32 value to "XMaxTime" makes std::get raise std::bad_variant_access.
std::vector<RunDataOption> GM2RunData::Options() {
    std::vector<RunDataOptionValue> axes;
    for (auto axis : XAxisTypeValues()) axes.emplace_back(axis);
    std::vector<RunDataOptionValue> lives, times, pieces;
    for (auto n : XMaxLivesValues()) lives.emplace_back(n);
    for (auto t : XMaxTimeValues()) times.emplace_back(t);
    for (auto n : XMinPiecesValues()) pieces.emplace_back(n);
    // The getters read the record when they are called, so they show later changes, while the
    // lists of choices are fixed here.
    return {
        {"XAxisType", std::move(axes), [this] { return RunDataOptionValue(XAxisType()); },
         [this](const RunDataOptionValue& v) { SetAxisType(std::get<Spatium::AxisType>(v)); }},
        {"XMaxLives", std::move(lives), [this] { return RunDataOptionValue(MaxLives()); },
         [this](const RunDataOptionValue& v) { SetMaxLives(std::get<std::int32_t>(v)); }},
        {"XMaxTime", std::move(times), [this] { return RunDataOptionValue(MaxTime()); },
         [this](const RunDataOptionValue& v) { SetMaxTime(std::get<float>(v)); }},
        {"XMinPieces", std::move(pieces), [this] { return RunDataOptionValue(MinPieces()); },
         [this](const RunDataOptionValue& v) { SetMinPieces(std::get<std::int32_t>(v)); }},
    };
}

}  // namespace Spatium
