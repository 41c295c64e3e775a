#pragma once
// The stored latest answers of one ability, from which the next session of that ability starts.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "adaptivity/AbilityType.h"
#include "adaptivity/persistence/ChangeItemRecord.h"

namespace Tarvex::Persistence {

// A slot of a stored window; empty slots are written as JSON null.
using ItemWindowSlot = std::optional<ChangeItemRecord>;

class ItemWindow {
public:
    ItemWindow() = default;

    // Answer records, newest first; fixed length once given (5 here), slots may be empty. A window
    // that was never filled has no slots at all.
    const std::vector<ItemWindowSlot>& ChangeItemRecords() const { return changeItemRecords; }
    std::vector<ItemWindowSlot>& ChangeItemRecords() { return changeItemRecords; }
    void ChangeItemRecords(std::vector<ItemWindowSlot> value) { changeItemRecords = std::move(value); }

    Tarvex::AbilityType AbilityType() const { return abilityType; }
    void AbilityType(Tarvex::AbilityType value) { abilityType = value; }

    float CurrentAbility() const { return currentAbility; }
    void CurrentAbility(float value) { currentAbility = value; }

    // Puts the newest answers (Failed or Success) of a session's change records in front of the
    // stored ones, newest first, at most windowSize of them; older records move back and those
    // pushed past the end are dropped. A window without slots gets windowSize empty ones first.
    void AddLatestAnswers(std::span<const ChangeItemRecord> sessionRecords, std::int32_t windowSize);

    // {"changeItemRecords":[...],"abilityType":n,"currentAbility":x}
    std::string ToJson() const;
    // Raises std::invalid_argument for a malformed text.
    static ItemWindow FromJson(std::string_view text);

private:
    std::vector<ItemWindowSlot> changeItemRecords;
    Tarvex::AbilityType abilityType = Tarvex::AbilityType::DARTBOARD2D_XY;
    float currentAbility = 0.0f;
};

void to_json(nlohmann::ordered_json& json, const ItemWindow& window);
void from_json(const nlohmann::ordered_json& json, ItemWindow& window);

}  // namespace Tarvex::Persistence
