/*
 * Stores a moment as a single integer under the key Value, and takes the current one from the
 * system clock, cut down to whole 100-nanosecond ticks; a missing key leaves the value unchanged.
 */
#include "adaptivity/persistence/SerializableDateTime.h"

#include <nlohmann/json.hpp>

#include "adaptivity/persistence/JsonFields.h"

namespace Tarvex::Persistence {

SerializableDateTime SerializableDateTime::UtcNow() { return FromDateTime(std::chrono::system_clock::now()); }

void to_json(nlohmann::ordered_json& json, const SerializableDateTime& value) {
    json = nlohmann::ordered_json::object();
    json["Value"] = value.Value;
}

void from_json(const nlohmann::ordered_json& json, SerializableDateTime& value) {
    JsonFields::RequireObject(json, "SerializableDateTime");
    JsonFields::Read(json, "Value", value.Value);
}

}  // namespace Tarvex::Persistence
