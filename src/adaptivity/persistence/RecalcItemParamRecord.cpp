/*
 * Writes a list of item difficulties as readable lines or as JSON, and reads the JSON back. ToJson
 * and FromJson go through to_json and from_json, which use the ItemDifficultyRecord conversions
 * for the entries and keep the list order.
 */
#include "adaptivity/persistence/RecalcItemParamRecord.h"

#include <nlohmann/json.hpp>

#include "adaptivity/FloatText.h"
#include "adaptivity/persistence/JsonFields.h"

namespace Tarvex::Persistence {

std::string RecalcItemParamRecord::ToString() const {
    std::string text;
    for (const ItemDifficultyRecord& entry : OldDifficulties) {
        text += "ItemRecalc poolIndex: " + std::to_string(entry.ItemId) +
                "   oldDifficulty: " + FloatText::Shortest(entry.Difficulty) + " \n";
    }
    return text;
}

std::string RecalcItemParamRecord::ToJson() const { return JsonFields::Dump(nlohmann::ordered_json(*this)); }

RecalcItemParamRecord RecalcItemParamRecord::FromJson(std::string_view text) {
    return JsonFields::ParseObject(text, "RecalcItemParamRecord").get<RecalcItemParamRecord>();
}

void to_json(nlohmann::ordered_json& json, const RecalcItemParamRecord& record) {
    json = nlohmann::ordered_json::object();
    json["OldDifficulties"] = record.OldDifficulties;
}

void from_json(const nlohmann::ordered_json& json, RecalcItemParamRecord& record) {
    JsonFields::RequireObject(json, "RecalcItemParamRecord");
    const auto* list = JsonFields::Find(json, "OldDifficulties");
    // A missing or null list leaves the record's present entries alone; for FromJson, which starts
    // from a default record, that means an empty list.
    if (list == nullptr || list->is_null()) return;
    if (!list->is_array()) JsonFields::Fail("OldDifficulties", "an array was expected");
    // Collected aside first, so an entry that raises leaves the record unchanged.
    std::vector<ItemDifficultyRecord> entries;
    entries.reserve(list->size());
    for (const auto& entry : *list) entries.push_back(entry.get<ItemDifficultyRecord>());
    record.OldDifficulties = std::move(entries);
}

}  // namespace Tarvex::Persistence
