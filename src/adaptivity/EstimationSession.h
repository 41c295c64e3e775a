#pragma once
// One estimation session: the item pool of one ability for the length of one game. It chooses the
// next item, takes the answers, keeps a sliding window of the latest answers, re-estimates the
// ability after every answer and keeps a log of records that is stored when the session ends.
//
// Three lists describe the items: the pool (every item of every stage, fixed once built), the
// candidates (pool items that may be chosen now) and the answered items (oldest first; only the
// latest SizeOfItemWindow count). A solved item leaves the candidates until it is pushed out of the
// window; a failed item stays a candidate and a memento copy stands for the failure among the
// answers; a denied item stays a candidate but is skipped until the next answer.
//
// The parameters and outcomes of the pool items change only through the session (SetStagePool,
// UpdateItemParameter, NormalizeItemDifficulties, AnswerItem, UnAnswerItem, DenyItem,
// ResetDeniedItems): the choice of the next item works on the session's own copy of them, so a
// change made to a pool item from outside is not seen by it.
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "adaptivity/AbilityType.h"
#include "adaptivity/AdaptivityItem.h"
#include "adaptivity/CandidateTable.h"
#include "adaptivity/DifficultyMapper.h"
#include "adaptivity/IAbilityEstimator.h"
#include "adaptivity/IAdaptivityStage.h"
#include "adaptivity/IInformationCriteria.h"
#include "adaptivity/RandomSource.h"
#include "adaptivity/persistence/AdditionalDataRecord.h"
#include "adaptivity/persistence/ChangeItemRecord.h"
#include "adaptivity/persistence/ItemWindow.h"
#include "adaptivity/persistence/Record.h"
#include "adaptivity/persistence/SerializableDateTime.h"

namespace Tarvex {

class EstimationSession {
public:
    // Stored fields, written under these names in this order (see to_json below).
    float CurrentAbility = 0.0f;
    Tarvex::AbilityType AbilityType = Tarvex::AbilityType::DARTBOARD2D_XY;
    std::int32_t SizeOfItemWindow = 0;
    double MaxDifficulty = std::numeric_limits<double>::lowest();
    double MinDifficulty = std::numeric_limits<double>::max();
    bool NormalizationActive = false;
    double UpperBound = 10.0;
    double LowerBound = 1.0;
    std::string Guid;
    std::vector<Persistence::ChangeItemRecord> ChangeItemRecords;
    std::vector<Persistence::AdditionalDataRecord> AdditionalDataRecords;
    std::vector<std::string> PreNormalizeDifficultyRecords;  // "SPNDR" + JSON + "EPNDR" each
    Persistence::SerializableDateTime CreatedAt;
    std::string ProfileId;
    std::int32_t StageGenerationDataOne = -1;
    std::int32_t StageGenerationDataTwo = -1;
    std::int32_t OperatingSystem = 0;  // 1 macOS, 2 Windows, 8 iOS, 11 Android, 13 Linux
    std::string OperatingSystemVersion;
    std::string ApplicationVersion;

    EstimationSession();
    // pool, when given, becomes the item pool without becoming candidates; the manager passes none
    // and builds the pool with SetStagePool.
    EstimationSession(Tarvex::AbilityType a, std::shared_ptr<IInformationCriteria> criteria,
                      std::shared_ptr<IAbilityEstimator> estimator, float initialAbility,
                      std::int32_t itemWindow, std::optional<ItemList> pool = std::nullopt);
    virtual ~EstimationSession() = default;

    // A session shares its items with its stages; a copy would be a second session on the same items.
    EstimationSession(const EstimationSession&) = delete;
    EstimationSession& operator=(const EstimationSession&) = delete;
    EstimationSession(EstimationSession&&) = default;
    EstimationSession& operator=(EstimationSession&&) = default;

    // Replaces the clock-seeded generator of the candidates' visiting order.
    void SetRandomSeed(std::uint64_t seed) { random = RandomSource(seed); }

    // Read-only views of the lists themselves.
    const ItemList& AnsweredItems() const { return answeredItems; }
    const ItemPtr& CurrentItem() const { return currentItem; }
    const ItemList& ItemPool() const { return itemPool; }
    const ItemList& UnansweredItems() const { return unansweredItems; }
    const ItemList& DeniedItems() const { return deniedItems; }
    const StageList& StagePool() const { return stagePool; }
    const std::shared_ptr<IInformationCriteria>& Criteria() const { return criteria; }
    const std::shared_ptr<IAbilityEstimator>& Estimator() const { return estimator; }

    // The next item, which becomes the current item. Without answers: the candidate whose
    // difficulty is closest to CurrentAbility. Otherwise the qualifying candidate (not denied and,
    // when a stage is given, one of its items) with the largest criterion; ties go to the one
    // visited first in a random order. Raises InvalidCriteriaException without a criterion and
    // Spatium::InvalidOperationError when no candidate qualifies.
    virtual ItemPtr GetNextItem(const StagePtr& stage = nullptr);

    // Builds the item pool from the stages' items for AbilityType; allowed once.
    virtual void SetStagePool(StageList pool);

    // Records an answer (Success or Failed) for: the next item of stage if a stage is given, else
    // item, else the current item, else the next item. An item that is already among the answered
    // items raises Spatium::InvalidOperationError.
    void AnswerItem(AnswerState outcome, ItemPtr item = nullptr, const StagePtr& stage = nullptr);

    // Marks an item as denied (skipped until the next answer) and returns the next item. An item
    // that is among the answered items raises Spatium::InvalidOperationError.
    ItemPtr DenyItem(const ItemPtr& item);

    // Takes an answer back: the item returns to the candidates (a memento item is dropped).
    void UnAnswerItem(const ItemPtr& item);

    // Makes all denied items plain candidates again.
    void ResetDeniedItems();

    // Turns stored answers (newest first, slots may be empty) into memento answers, oldest first.
    void LoadItemWindow(std::span<const Persistence::ItemWindowSlot> itemWindow);

    // Re-estimates the ability over the window, pushing older answers out first; returns it.
    float CalculateCurrentAbility();

    // Asks all stages to recompute their items' parameters, then renormalises.
    void UpdateItemParameter();

    // Logs a RecalcItemParamRecord with the difficulty of every pool item.
    void RecordAllDifficulties();

    // Files a ChangeItemRecord, an AdditionalDataRecord or a RecalcItemParamRecord (as text in
    // PreNormalizeDifficultyRecords); any other record or none is ignored.
    void LogRecord(const Persistence::Record* record);
    void LogRecord(const Persistence::Record& record) { LogRecord(&record); }

    void NormalizeItemDifficulties();
    void CalculateMinAndMaxDifficulty();
    bool ItemPoolContainsTaskId(std::string_view taskId) const;
    bool IsItemWithIDInStage(IAdaptivityStage& stage, const AdaptivityItem& mementoItem) const;
    // The closest candidate to CurrentAbility, not denied; raises std::out_of_range for no items.
    ItemPtr ChooseFirstItem(const ItemList& items);

    // The latest window entries of allItems, or all of them when window is none, 0 or less, or
    // larger than the list. A view into allItems, valid while the list is unchanged.
    static ItemSpan GetItemsInItemWindow(ItemSpan allItems, std::optional<std::int32_t> window);

    // Counts LogRecord calls; read by nothing but kept with the session.
    std::int32_t RecordCounter() const { return recordCounter; }

    // Compact JSON text of the stored fields.
    std::string ToJson() const;
    // A session holding the stored fields of the text; raises std::invalid_argument when malformed.
    static EstimationSession FromJson(std::string_view text);

private:
    void RequireEstimator() const;
    // Fills visitOrder with a random order of 0 .. count - 1, to be visited from the back.
    void ShuffleVisitOrder(std::size_t count);
    void LogItemChange(const AdaptivityItem& item, AnswerState outcome, float newAbility, bool memento);
    // The choice through the criterion, one call per qualifying candidate after a full shuffle:
    // for other criteria and for a stage filter. None when no candidate qualifies.
    const ItemPtr* ChooseByCriterion(ItemSpan window, const StagePtr& stage);
    // Takes the first entry that is this very item out of the candidates.
    void RemoveCandidate(const AdaptivityItem* item);

    ItemList itemPool;
    StageList stagePool;
    ItemList answeredItems;
    ItemList unansweredItems;
    std::shared_ptr<IInformationCriteria> criteria;
    std::shared_ptr<IAbilityEstimator> estimator;
    ItemList deniedItems;
    ItemPtr currentItem;
    std::optional<DifficultyMapper> mapper;
    std::int32_t recordCounter = -1;
    RandomSource random;
    std::vector<std::uint32_t> visitOrder;  // reused scratch: no allocation per choice
    CandidateTable candidateTable;          // unansweredItems' parameters and denials, entry by entry
};

// The stored fields as a JSON object, keys in declaration order, records nested.
void to_json(nlohmann::ordered_json& json, const EstimationSession& session);
// Restores the stored fields; everything else keeps its initial value.
void from_json(const nlohmann::ordered_json& json, EstimationSession& session);

}  // namespace Tarvex
