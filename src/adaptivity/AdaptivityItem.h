#pragma once
// One task of a game as the adaptivity engine sees it. Items are shared by pointer and compared by
// identity only: two items with equal fields are still two different items.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace Tarvex {

class IAdaptivityStage;

class AdaptivityItem {
public:
    enum class AnswerState : std::int32_t {
        Denied = -2,      // refused by the game; skipped until the next answer
        Unanswered = -1,  // not answered, or answered and pushed out of the item window again
        Failed = 0,
        Success = 1,
    };

    AdaptivityItem() = default;

    // Properties: the getter and the setter carry the field's name with an upper-case first letter.
    const std::string& TaskId() const { return taskId; }
    void TaskId(std::string value) { taskId = std::move(value); }

    std::int32_t PoolIdx() const { return poolIdx; }
    void PoolIdx(std::int32_t value) { poolIdx = value; }

    float Difficulty() const { return difficulty; }
    void Difficulty(float value) { difficulty = value; }

    float DiscriminatingPower() const { return discriminatingPower; }
    void DiscriminatingPower(float value) { discriminatingPower = value; }

    float GuessingProbability() const { return guessingProbability; }
    void GuessingProbability(float value) { guessingProbability = value; }

    AnswerState Outcome() const { return outcome; }
    void Outcome(AnswerState value) { outcome = value; }

    // The stage that produced the item; none for memento items or once the stage is gone.
    std::shared_ptr<IAdaptivityStage> Stage() const { return stage.lock(); }
    void Stage(std::weak_ptr<IAdaptivityStage> value) { stage = std::move(value); }

    const std::string& StageGuid() const { return stageGuid; }
    void StageGuid(std::string value) { stageGuid = std::move(value); }

    bool MementoItem() const { return mementoItem; }
    void MementoItem(bool value) { mementoItem = value; }

private:
    std::string taskId;
    std::int32_t poolIdx = -1;
    float difficulty = 0.0f;
    float discriminatingPower = 0.0f;
    float guessingProbability = 0.0f;
    AnswerState outcome = AnswerState::Unanswered;
    std::weak_ptr<IAdaptivityStage> stage;  // not owning: the stage owns its items
    std::string stageGuid;
    bool mementoItem = false;
};

using AnswerState = AdaptivityItem::AnswerState;
using ItemPtr = std::shared_ptr<AdaptivityItem>;
using ItemList = std::vector<ItemPtr>;
// A read-only view of a list of items (a whole list or its latest entries).
using ItemSpan = std::span<const ItemPtr>;

// The state's name ("Success"); an undefined value gives its number as text.
std::string ToString(AnswerState state);

}  // namespace Tarvex
