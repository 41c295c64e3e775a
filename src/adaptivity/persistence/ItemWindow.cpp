#include "adaptivity/persistence/ItemWindow.h"

#include <nlohmann/json.hpp>

#include "adaptivity/persistence/JsonFields.h"

namespace Tarvex::Persistence {

std::string ItemWindow::ToJson() const { return nlohmann::ordered_json(*this).dump(); }

ItemWindow ItemWindow::FromJson(std::string_view text) {
    return JsonFields::ParseObject(text, "ItemWindow").get<ItemWindow>();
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
    window.ChangeItemRecords(std::move(slots));
    window.AbilityType(ability);
    window.CurrentAbility(currentAbility);
}

}  // namespace Tarvex::Persistence
