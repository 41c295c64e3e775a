/*
 * Times a round from the record's construction to its LogPositions call and converts the record to
 * and from JSON. ToJson and FromJson handle text, while the field mapping sits in the free to_json
 * and from_json, which nlohmann::json finds by argument-dependent lookup. Both functions spell out
 * the same key names, so a field added or renamed in one must be changed in the other too.
 */
#include "adaptivity/persistence/AdditionalDataRecord.h"

#include <nlohmann/json.hpp>

#include "adaptivity/persistence/JsonFields.h"

namespace Tarvex::Persistence {

AdditionalDataRecord::AdditionalDataRecord() : RoundStart(SerializableDateTime::UtcNow()) {}

AdditionalDataRecord& AdditionalDataRecord::LogPositions(Vector3 playerPos, Vector3 targetPos, bool logRoundTime) {
    PlayerPositionX = playerPos.x;
    PlayerPositionY = playerPos.y;
    PlayerPositionZ = playerPos.z;
    TargetPositionX = targetPos.x;
    TargetPositionY = targetPos.y;
    TargetPositionZ = targetPos.z;
    // Must be set before the difference below is taken. RoundStart stays untouched, so a second
    // call measures from construction again: 25 000 000 units apart gives 2500 ms. Without
    // logRoundTime, TimePassed keeps its earlier value, -1 on a new record.
    RoundEnd = SerializableDateTime::UtcNow();
    // File times count 100 ns; one millisecond is 10 000 of them.
    if (logRoundTime) TimePassed = static_cast<double>(RoundEnd.Value - RoundStart.Value) * 0.0001;
    return *this;
}

std::string AdditionalDataRecord::ToJson() const { return JsonFields::Dump(nlohmann::ordered_json(*this)); }

// get default-constructs the record first, so RoundStart briefly holds the time of parsing until
// from_json replaces it.
AdditionalDataRecord AdditionalDataRecord::FromJson(std::string_view text) {
    return JsonFields::ParseObject(text, "AdditionalDataRecord").get<AdditionalDataRecord>();
}

void to_json(nlohmann::ordered_json& json, const AdditionalDataRecord& record) {
    // Starts from an empty object; ordered_json then keeps the keys in the order they are assigned
    // here.
    json = nlohmann::ordered_json::object();
    JsonFields::WriteFloat(json, "TargetPositionX", record.TargetPositionX);
    JsonFields::WriteFloat(json, "TargetPositionY", record.TargetPositionY);
    JsonFields::WriteFloat(json, "TargetPositionZ", record.TargetPositionZ);
    JsonFields::WriteFloat(json, "PlayerPositionX", record.PlayerPositionX);
    JsonFields::WriteFloat(json, "PlayerPositionY", record.PlayerPositionY);
    JsonFields::WriteFloat(json, "PlayerPositionZ", record.PlayerPositionZ);
    json["SpecialData"] = record.SpecialData;
    json["SpecialDataDescriptor"] = record.SpecialDataDescriptor;
    json["TimePassed"] = record.TimePassed;
    json["RoundStart"] = record.RoundStart;
    json["RoundEnd"] = record.RoundEnd;
}

void from_json(const nlohmann::ordered_json& json, AdditionalDataRecord& record) {
    JsonFields::RequireObject(json, "AdditionalDataRecord");
    JsonFields::Read(json, "TargetPositionX", record.TargetPositionX);
    JsonFields::Read(json, "TargetPositionY", record.TargetPositionY);
    JsonFields::Read(json, "TargetPositionZ", record.TargetPositionZ);
    JsonFields::Read(json, "PlayerPositionX", record.PlayerPositionX);
    JsonFields::Read(json, "PlayerPositionY", record.PlayerPositionY);
    JsonFields::Read(json, "PlayerPositionZ", record.PlayerPositionZ);
    JsonFields::Read(json, "SpecialData", record.SpecialData);
    JsonFields::Read(json, "SpecialDataDescriptor", record.SpecialDataDescriptor);
    JsonFields::Read(json, "TimePassed", record.TimePassed);
    // Without this key the record keeps the RoundStart it already had, which after FromJson is the
    // time of parsing.
    if (const auto* start = JsonFields::Find(json, "RoundStart")) record.RoundStart = start->get<SerializableDateTime>();
    if (const auto* end = JsonFields::Find(json, "RoundEnd")) record.RoundEnd = end->get<SerializableDateTime>();
}

}  // namespace Tarvex::Persistence
