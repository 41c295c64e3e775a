#pragma once
// The difficulty of one pool item at one moment.
#include <cstdint>

#include <nlohmann/json_fwd.hpp>

namespace Tarvex::Persistence {

struct ItemDifficultyRecord {
    std::int32_t ItemId = 0;  // a pool index
    float Difficulty = 0.0f;

    ItemDifficultyRecord() = default;
    ItemDifficultyRecord(std::int32_t itemId, float difficulty) : ItemId(itemId), Difficulty(difficulty) {}
};

void to_json(nlohmann::ordered_json& json, const ItemDifficultyRecord& record);
void from_json(const nlohmann::ordered_json& json, ItemDifficultyRecord& record);

}  // namespace Tarvex::Persistence
