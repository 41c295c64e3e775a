/*
 * Builds, prints and serializes the log entry for one change of an item's state. The constructor
 * takes what happened, and SetItemParameter adds the item's parameters in a separate step.
 * SessionEstimate later reads those parameters back as a, b and c of its model, so they have to
 * survive the JSON round trip along with Outcome.
 */
#include "adaptivity/persistence/ChangeItemRecord.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "adaptivity/FloatText.h"
#include "adaptivity/persistence/JsonFields.h"

namespace Tarvex::Persistence {

// The three Current fields stay 0 until SetItemParameter runs. With a discrimination of 0, an
// answer has the same likelihood at every ability and so tells SessionEstimate nothing about the
// player.
ChangeItemRecord::ChangeItemRecord(std::int32_t poolIdx, std::string taskId, AdaptivityItem::AnswerState outcome,
                                   float newAbility, bool memento)
    : TaskId(std::move(taskId)), PoolIdx(poolIdx), NewAbility(newAbility), Outcome(outcome), Memento(memento) {}

// Stores plain numbers, not a reference, so later changes to the item leave the record as it was.
void ChangeItemRecord::SetItemParameter(const AdaptivityItem& item) {
    CurrentDifficulty = item.Difficulty();
    CurrentGuessingProbability = item.GuessingProbability();
    CurrentDiscriminationPower = item.DiscriminatingPower();
}

// Tarvex::ToString needs its qualifier, because inside this member the plain name would find
// ChangeItemRecord::ToString.
std::string ChangeItemRecord::ToString() const {
    return "ItemChange PoolIdx: " + std::to_string(PoolIdx) + "    TaskID: " + TaskId +
           "    Outcome: " + Tarvex::ToString(Outcome) + "    Memento: " + (Memento ? "True" : "False") +
           "    newAbility: " + FloatText::Shortest(NewAbility);
}

std::string ChangeItemRecord::ToJson() const { return JsonFields::Dump(nlohmann::ordered_json(*this)); }

ChangeItemRecord ChangeItemRecord::FromJson(std::string_view text) {
    return JsonFields::ParseObject(text, "ChangeItemRecord").get<ChangeItemRecord>();
}

void to_json(nlohmann::ordered_json& json, const ChangeItemRecord& record) {
    json = nlohmann::ordered_json::object();
    json["TaskId"] = record.TaskId;
    json["PoolIdx"] = record.PoolIdx;
    JsonFields::WriteFloat(json, "NewAbility", record.NewAbility);
    // Written as the enumerator's number, so renumbering AnswerState would change the meaning of
    // texts already stored.
    json["Outcome"] = static_cast<std::int32_t>(record.Outcome);
    JsonFields::WriteFloat(json, "CurrentDifficulty", record.CurrentDifficulty);
    JsonFields::WriteFloat(json, "CurrentDiscriminationPower", record.CurrentDiscriminationPower);
    JsonFields::WriteFloat(json, "CurrentGuessingProbability", record.CurrentGuessingProbability);
    json["Memento"] = record.Memento;
}

void from_json(const nlohmann::ordered_json& json, ChangeItemRecord& record) {
    JsonFields::RequireObject(json, "ChangeItemRecord");
    JsonFields::Read(json, "TaskId", record.TaskId);
    JsonFields::Read(json, "PoolIdx", record.PoolIdx);
    JsonFields::Read(json, "NewAbility", record.NewAbility);
    JsonFields::Read(json, "Outcome", record.Outcome);
    JsonFields::Read(json, "CurrentDifficulty", record.CurrentDifficulty);
    JsonFields::Read(json, "CurrentDiscriminationPower", record.CurrentDiscriminationPower);
    JsonFields::Read(json, "CurrentGuessingProbability", record.CurrentGuessingProbability);
    JsonFields::Read(json, "Memento", record.Memento);
}

}  // namespace Tarvex::Persistence
