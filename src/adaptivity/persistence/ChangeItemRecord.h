#pragma once
// One change of an item's state in a session: an answer, a denial or an answer taken back.
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "adaptivity/AdaptivityItem.h"
#include "adaptivity/persistence/Record.h"

namespace Tarvex::Persistence {

class ChangeItemRecord : public Record {
public:
    std::string TaskId;
    std::int32_t PoolIdx = -1;
    float NewAbility = -100.0f;  // -100 when the change does not re-estimate (deny, un-answer)
    AdaptivityItem::AnswerState Outcome = AdaptivityItem::AnswerState::Unanswered;
    float CurrentDifficulty = 0.0f;
    float CurrentDiscriminationPower = 0.0f;
    float CurrentGuessingProbability = 0.0f;
    bool Memento = false;

    ChangeItemRecord() = default;
    ChangeItemRecord(std::int32_t poolIdx, std::string taskId, AdaptivityItem::AnswerState outcome,
                     float newAbility, bool memento);

    // Copies the item's difficulty, guessing probability and discrimination.
    void SetItemParameter(const AdaptivityItem& item);

    // "ItemChange PoolIdx: 3    TaskID: t    Outcome: Success    Memento: False    newAbility: 5.5"
    std::string ToString() const;

    // Compact JSON text with the fields as keys in declaration order.
    std::string ToJson() const;
    // Raises std::invalid_argument for a malformed text.
    static ChangeItemRecord FromJson(std::string_view text);
};

void to_json(nlohmann::ordered_json& json, const ChangeItemRecord& record);
void from_json(const nlohmann::ordered_json& json, ChangeItemRecord& record);

}  // namespace Tarvex::Persistence
