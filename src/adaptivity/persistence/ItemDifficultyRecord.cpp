/*
 * Converts one pool item's difficulty to and from a JSON object with the keys ItemId and
 * Difficulty; a key missing on reading leaves that member unchanged, while a non-object or wrongly
 * typed value raises std::invalid_argument.
 */
#include "adaptivity/persistence/ItemDifficultyRecord.h"

#include <nlohmann/json.hpp>

#include "adaptivity/persistence/JsonFields.h"

namespace Tarvex::Persistence {

void to_json(nlohmann::ordered_json& json, const ItemDifficultyRecord& record) {
    json = nlohmann::ordered_json::object();
    json["ItemId"] = record.ItemId;
    JsonFields::WriteFloat(json, "Difficulty", record.Difficulty);
}

void from_json(const nlohmann::ordered_json& json, ItemDifficultyRecord& record) {
    JsonFields::RequireObject(json, "ItemDifficultyRecord");
    JsonFields::Read(json, "ItemId", record.ItemId);
    JsonFields::Read(json, "Difficulty", record.Difficulty);
}

}  // namespace Tarvex::Persistence
