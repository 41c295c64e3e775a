/*
 * Keeps a fixed-length, newest-first list of answers across sessions and converts it to and from
 * JSON. AddLatestAnswers merges a session's answers into the slots, while ToJson and FromJson go
 * through to_json and from_json, which nlohmann finds by argument type. Empty slots survive the
 * round trip as null, so stored answers keep their positions.
 */
#include "adaptivity/persistence/ItemWindow.h"

#include <nlohmann/json.hpp>

#include "adaptivity/persistence/JsonFields.h"

namespace Tarvex::Persistence {

std::string ItemWindow::ToJson() const { return JsonFields::Dump(nlohmann::ordered_json(*this)); }

ItemWindow ItemWindow::FromJson(std::string_view text) {
    return JsonFields::ParseObject(text, "ItemWindow").get<ItemWindow>();
}

void ItemWindow::AddLatestAnswers(std::span<const ChangeItemRecord> sessionRecords, std::int32_t windowSize) {
    std::vector<ChangeItemRecord> latest;
    // Walking backwards yields the newest answers first, provided sessionRecords runs from oldest
    // to newest. With windowSize 0 or less the loop stops at once and the window stays as it was.
    for (auto it = sessionRecords.rbegin(); it != sessionRecords.rend(); ++it) {
        if (static_cast<std::int32_t>(latest.size()) >= windowSize) break;
        if (it->Outcome == AnswerState::Failed || it->Outcome == AnswerState::Success) latest.push_back(*it);
    }
    if (changeItemRecords.empty() && windowSize > 0) changeItemRecords.resize(static_cast<std::size_t>(windowSize));
    const std::size_t n = latest.size();
    const std::size_t length = changeItemRecords.size();
    // Moves from the end so that no record is overwritten before it is copied. With 5 slots and 2
    // new answers, slot 2 goes to 4, 1 to 3 and 0 to 2, which frees slots 0 and 1.
    for (std::size_t i = length; i-- > 0;) {
        if (i + n < length) changeItemRecords[i + n] = changeItemRecords[i];
    }
    for (std::size_t i = 0; i < n && i < length; ++i) changeItemRecords[i] = latest[i];
}

void to_json(nlohmann::ordered_json& json, const ItemWindow& window) {
    json = nlohmann::ordered_json::object();
    auto slots = nlohmann::ordered_json::array();
    for (const ItemWindowSlot& slot : window.ChangeItemRecords()) {
        if (slot) {
            slots.push_back(*slot);
        } else {
            slots.push_back(nullptr);
        }
    }
    json["changeItemRecords"] = std::move(slots);
    json["abilityType"] = static_cast<std::int32_t>(window.AbilityType());
    JsonFields::WriteFloat(json, "currentAbility", window.CurrentAbility());
}

void from_json(const nlohmann::ordered_json& json, ItemWindow& window) {
    JsonFields::RequireObject(json, "ItemWindow");
    std::vector<ItemWindowSlot> slots;
    const auto* list = JsonFields::Find(json, "changeItemRecords");
    if (list != nullptr && !list->is_null()) {
        if (!list->is_array()) JsonFields::Fail("changeItemRecords", "an array was expected");
        for (const auto& entry : *list) {
            if (entry.is_null()) {
                slots.emplace_back();
            } else {
                slots.emplace_back(entry.get<ChangeItemRecord>());
            }
        }
    }
    Tarvex::AbilityType ability = window.AbilityType();
    float currentAbility = window.CurrentAbility();
    JsonFields::Read(json, "abilityType", ability);
    JsonFields::Read(json, "currentAbility", currentAbility);
    // Set only after all reads have succeeded, so a bad value leaves the window unchanged. A
    // missing or null list still replaces the slots with none.
    window.ChangeItemRecords(std::move(slots));
    window.AbilityType(ability);
    window.CurrentAbility(currentAbility);
}

}  // namespace Tarvex::Persistence
