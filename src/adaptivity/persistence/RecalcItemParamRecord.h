#pragma once
// A snapshot of all pool difficulties, taken before the game changes item parameters.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "adaptivity/persistence/ItemDifficultyRecord.h"
#include "adaptivity/persistence/Record.h"

namespace Tarvex::Persistence {

class RecalcItemParamRecord : public Record {
public:
    std::vector<ItemDifficultyRecord> OldDifficulties;  // one per pool item, in pool order

    RecalcItemParamRecord() = default;
    explicit RecalcItemParamRecord(std::vector<ItemDifficultyRecord> oldDifficulties)
        : OldDifficulties(std::move(oldDifficulties)) {}

    // "ItemRecalc poolIndex: 0   oldDifficulty: 1 \n" per entry; empty for an empty list.
    std::string ToString() const;

    // {"OldDifficulties":[{"ItemId":0,"Difficulty":1},...]}
    std::string ToJson() const;
    // Raises std::invalid_argument for a malformed text.
    static RecalcItemParamRecord FromJson(std::string_view text);
};

void to_json(nlohmann::ordered_json& json, const RecalcItemParamRecord& record);
void from_json(const nlohmann::ordered_json& json, RecalcItemParamRecord& record);

}  // namespace Tarvex::Persistence
