/*
 * Runs an adaptive session: chooses the next item, takes the answer, re-estimates the ability and
 * converts the state to and from JSON. SetStagePool gathers the stages' items into itemPool and
 * unansweredItems, and GetNextItem picks among the latter. AnswerItem moves a solved item into
 * answeredItems or adds a copy of a failed one, lifts the denials and calls
 * CalculateCurrentAbility, which hands answers older than the window to UnAnswerItem.
 * candidateTable mirrors unansweredItems position by position, so a change to that list, a
 * candidate's parameters or its denied state must reach the table too.
 */
#include "adaptivity/EstimationSession.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <typeinfo>
#include <unordered_set>
#include <utility>

#include <nlohmann/json.hpp>

#include "adaptivity/FisherInformation.h"
#include "adaptivity/InvalidCriteriaException.h"
#include "adaptivity/persistence/JsonFields.h"
#include "adaptivity/persistence/RecalcItemParamRecord.h"
#include "common/Errors.h"

namespace Tarvex {

using Persistence::ChangeItemRecord;

namespace {

// How many visits ahead ChooseByCriterion asks for an item's memory.
constexpr std::size_t PrefetchDistance = 8;

// Compares addresses, not task ids or pool indexes, so a memento made from a pool item does not
// count as that item.
bool Contains(const ItemList& list, const AdaptivityItem* item) {
    return std::any_of(list.begin(), list.end(), [item](const ItemPtr& entry) { return entry.get() == item; });
}

// Removes the first entry that is this very item; true if there was one.
bool RemoveFirst(ItemList& list, const AdaptivityItem* item) {
    const auto it = std::find_if(list.begin(), list.end(), [item](const ItemPtr& entry) { return entry.get() == item; });
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}

// Builds a separate item that represents an answer. Later changes to the pool item, such as a
// normalised difficulty or a new outcome, do not reach it, so the window keeps the parameters the
// answer was given under.
ItemPtr MakeMemento(const std::string& taskId, std::int32_t poolIdx, float difficulty, float discrimination,
                    float guessing, AnswerState outcome) {
    auto memento = std::make_shared<AdaptivityItem>();
    memento->TaskId(taskId);
    memento->PoolIdx(poolIdx);
    memento->Difficulty(difficulty);
    memento->DiscriminatingPower(discrimination);
    memento->GuessingProbability(guessing);
    memento->Outcome(outcome);
    memento->MementoItem(true);
    return memento;
}

// Passes one empty function for all three parameter callbacks; it is static so that the calls
// share a single object.
const ItemList& StageItems(IAdaptivityStage& stage, Tarvex::AbilityType ability) {
    static const IAdaptivityStage::ParameterFunc none;
    return stage.GenItems(ability, none, none, none);
}

// One set spans the whole pool, so an item is caught whether it comes twice from one stage or from
// two different ones. Items are told apart by address: two distinct items with the same task id
// pass.
void RequireDistinctItems(const StageList& pool, Tarvex::AbilityType ability) {
    std::unordered_set<const AdaptivityItem*> seen;
    for (const StagePtr& stage : pool) {
        for (const ItemPtr& item : StageItems(*stage, ability)) {
            if (!seen.insert(item.get()).second) {
                throw std::invalid_argument("The stage pool holds the item " + item->TaskId() +
                                            " twice (a stage listed twice?)");
            }
        }
    }
}

}  // namespace

// The other constructor delegates here and FromJson starts here, so both get a generator seeded by
// ClockSeed.
EstimationSession::EstimationSession() : random(RandomSource::ClockSeed()) {}

// The ability is checked before any argument is stored. A pool given here fills itemPool alone and
// does not make its items candidates.
EstimationSession::EstimationSession(Tarvex::AbilityType a, std::shared_ptr<IInformationCriteria> criteria,
                                     std::shared_ptr<IAbilityEstimator> estimator, float initialAbility,
                                     std::int32_t itemWindow, std::optional<ItemList> pool)
    : EstimationSession() {
    if (!std::isfinite(initialAbility)) throw std::invalid_argument("The initial ability is not a finite number");
    SizeOfItemWindow = itemWindow;
    CurrentAbility = initialAbility;
    this->criteria = std::move(criteria);
    this->estimator = std::move(estimator);
    AbilityType = a;
    if (pool) itemPool = std::move(*pool);
}

void EstimationSession::RequireEstimator() const {
    if (!estimator) throw Spatium::InvalidOperationError("No AbilityEstimator given!");
}

// Fills visitOrder with a random permutation of 0 to count - 1, to be read from the back. With
// count 3 and draws 0 and 1, the order 0,1,2 becomes 2,1,0 and then stays, so positions 0, 1, 2
// are visited in turn. The last position left needs no draw, so count 1 uses none.
// ChooseByInformation makes the same draws, which keeps the random sequence the same on both paths
// of GetNextItem.
void EstimationSession::ShuffleVisitOrder(std::size_t count) {
    visitOrder.resize(count);
    for (std::size_t i = 0; i < count; ++i) visitOrder[i] = static_cast<std::uint32_t>(i);
    // Each step draws one of the positions not yet drawn and moves it behind them; the visit
    // then runs from the back, so the k-th visited position is the k-th one drawn.
    for (std::size_t remaining = count; remaining > 1; --remaining) {
        const std::size_t pick = random.Below(static_cast<std::uint32_t>(remaining));
        std::swap(visitOrder[pick], visitOrder[remaining - 1]);
    }
}

// Removes the item from the list and from the table at the same position. The position is taken
// from the iterator before the list is changed, since erasing invalidates it. An item that is not
// a candidate is ignored.
void EstimationSession::RemoveCandidate(const AdaptivityItem* item) {
    const auto it = std::find_if(unansweredItems.begin(), unansweredItems.end(),
                                 [item](const ItemPtr& entry) { return entry.get() == item; });
    if (it == unansweredItems.end()) return;
    candidateTable.Erase(static_cast<std::size_t>(it - unansweredItems.begin()));
    unansweredItems.erase(it);
}

void EstimationSession::LogItemChange(const AdaptivityItem& item, AnswerState outcome, float newAbility, bool memento) {
    ChangeItemRecord record(item.PoolIdx(), item.TaskId(), outcome, newAbility, memento);
    record.SetItemParameter(item);
    LogRecord(record);
}

// Chooses the item to offer and remembers it in currentItem. Before the first answer the
// difficulty closest to the ability decides; after that the criterion does, evaluated over the
// answers in the window.
ItemPtr EstimationSession::GetNextItem(const StagePtr& stage) {
    if (!criteria) throw InvalidCriteriaException("No InformationCriteria given!");
    const ItemSpan window = GetItemsInItemWindow(answeredItems, SizeOfItemWindow);
    if (answeredItems.empty()) {
        currentItem = ChooseFirstItem(unansweredItems);
        return currentItem;
    }

    const ItemPtr* best = nullptr;
    // The fast path needs exactly FisherInformation: a derived class could override the
    // calculation, so it must go through the virtual call. A stage also rules it out, because the
    // table knows nothing about stages.
    if (!stage && typeid(*criteria) == typeid(FisherInformation)) {
        // The criterion's value is the window's sum plus the candidate's information: the sum is
        // the same for every candidate, so it is taken once, in the order the criterion adds it.
        const auto theta = static_cast<double>(CurrentAbility);
        const double windowSum = FisherInformation::InformationSum(window, theta);
        const std::size_t index = candidateTable.ChooseByInformation(random, visitOrder, windowSum, theta);
        // An index in the table is an index in unansweredItems as well; None leaves best null and
        // leads to the error below.
        if (index != CandidateTable::None) best = &unansweredItems[index];
    } else {
        best = ChooseByCriterion(window, stage);
    }
    if (best == nullptr) {
        throw Spatium::InvalidOperationError(
            "No item can be chosen! Every candidate is denied, outside the given stage or solved and still in the "
            "item window.");
    }
    // best points into unansweredItems, so the shared pointer is copied here, before an answer or
    // a denial can change that list.
    currentItem = *best;
    if (currentItem->MementoItem()) {
        throw Spatium::InvalidOperationError(
            "Illegal State! A memento item should never be chosen by getNextItem()! The itempool seems to be "
            "corrupted.");
    }
    return currentItem;
}

// General path for other criteria and for choices limited to a stage. Returns a pointer into
// unansweredItems that holds only until the list changes, or null when no candidate qualifies.
const ItemPtr* EstimationSession::ChooseByCriterion(ItemSpan window, const StagePtr& stage) {
    const ItemPtr* best = nullptr;
    double bestValue = std::numeric_limits<double>::lowest();
    ShuffleVisitOrder(unansweredItems.size());
    for (std::size_t remaining = unansweredItems.size(); remaining > 0; --remaining) {
        // The visit jumps through memory at random: ask for a later candidate ahead of time.
        if (remaining > PrefetchDistance) {
            // With remaining at 20 the visit is at position 19 and this asks for position 11. The
            // condition above keeps the subtraction from wrapping: at 9 it reaches position 0, and
            // the last eight visits ask for nothing.
            __builtin_prefetch(unansweredItems[visitOrder[remaining - 1 - PrefetchDistance]].get());
        }
        const std::uint32_t index = visitOrder[remaining - 1];
        // The flag is read from the table, so a denied item is skipped without loading the item
        // itself.
        if (candidateTable.Denied(index)) continue;
        const ItemPtr& candidate = unansweredItems[index];
        if (stage && (!Contains(StageItems(*stage, AbilityType), candidate.get()) ||
                      !IsItemWithIDInStage(*stage, *candidate))) {
            continue;
        }
        const double value = criteria->CalculateCriteria(window, CurrentAbility, *candidate);
        // Strictly greater: among equal values the first one visited wins, so the shuffle decides
        // ties. A not-a-number value fails the comparison and cannot be chosen.
        if (value > bestValue) {
            bestValue = value;
            best = &candidate;
        }
    }
    return best;
}

// Picks the undenied item whose difficulty is closest to the current ability. With ability 0.5 and
// difficulties 0.2, 0.9 and 0.4 the distances are 0.3, 0.4 and 0.1, so the third is taken. Items
// at equal distance are decided by the shuffled order.
ItemPtr EstimationSession::ChooseFirstItem(const ItemList& items) {
    if (items.empty()) throw std::out_of_range("There are no items to choose the first item from!");
    ItemPtr best;
    float bestDistance = std::numeric_limits<float>::infinity();
    ShuffleVisitOrder(items.size());
    for (std::size_t remaining = items.size(); remaining > 0; --remaining) {
        const ItemPtr& item = items[visitOrder[remaining - 1]];
        if (item->Outcome() == AnswerState::Denied) continue;
        const float distance = std::fabs(item->Difficulty() - CurrentAbility);
        // The start value is infinity and the comparison is strict, so an infinite or not-a-number
        // distance cannot win.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = item;
        }
    }
    if (best) return best;
    // Only non-finite difficulties come here: fall back to a fixed, undenied item.
    if (items.front()->Outcome() != AnswerState::Denied) return items.front();
    // The front item is denied at this point, so the search runs from the back and takes the last
    // undenied one. It finds none when every item is denied, which ends in the error below.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if ((*it)->Outcome() != AnswerState::Denied) return *it;
    }
    throw Spatium::InvalidOperationError("No item can be chosen! Every candidate is denied.");
}

// Takes over the stages and makes their items candidates. Once a non-empty pool is set, a further
// call is refused. Items already in itemPool or unansweredItems stay, since the new ones are
// appended to copies of both lists.
void EstimationSession::SetStagePool(StageList pool) {
    if (!stagePool.empty()) {
        throw Spatium::InvalidOperationError(
            "Stagepool was already setted. Finish and reinitialize Session to use different stages!");
    }
    // An item twice in the pool (a stage listed twice) would be answered and a candidate at once.
    RequireDistinctItems(pool, AbilityType);
    // Gather into local lists first so that a stage that fails leaves the session unchanged.
    ItemList items = itemPool;
    ItemList candidates = unansweredItems;
    // The search starts from the stored range, so the new items can widen it but not narrow it.
    double maxDifficulty = MaxDifficulty;
    double minDifficulty = MinDifficulty;
    std::int32_t count = 0;
    for (const StagePtr& stage : pool) {
        for (const ItemPtr& item : StageItems(*stage, AbilityType)) {
            // The numbering runs on across stages: with stages of three and two items, the first
            // gets 0 to 2 and the second 3 and 4. IsItemWithIDInStage relies on these numbers to
            // tell items apart.
            item->PoolIdx(count++);
            items.push_back(item);
            candidates.push_back(item);
            const auto difficulty = static_cast<double>(item->Difficulty());
            if (difficulty > maxDifficulty) maxDifficulty = difficulty;
            if (difficulty < minDifficulty) minDifficulty = difficulty;
        }
    }
    // Must come before the move below, which takes the stages out of pool.
    for (std::size_t i = 0; i < pool.size(); ++i) pool[i]->PoolIdx(static_cast<std::int32_t>(i));
    stagePool = std::move(pool);
    itemPool = std::move(items);
    unansweredItems = std::move(candidates);
    candidateTable.Rebuild(unansweredItems);  // before the mapping, which may raise
    MaxDifficulty = maxDifficulty;
    MinDifficulty = minDifficulty;
    NormalizeItemDifficulties();
}

// Maps the difficulties of itemPool linearly onto LowerBound to UpperBound. With a range of 10 to
// 30 and bounds 0 and 1, a difficulty of 20 becomes 0.5. Does nothing when normalisation is off.
void EstimationSession::NormalizeItemDifficulties() {
    // An empty pool has no range to map from; it stays as it is.
    if (!NormalizationActive || itemPool.empty()) return;
    // Built once, from the range known at the first call, and reused afterwards. Later
    // difficulties are therefore placed on the same scale as the first ones, even though the
    // stored range is replaced below.
    if (!mapper) mapper.emplace(MinDifficulty, MaxDifficulty, LowerBound, UpperBound);
    // Map every difficulty before changing any, so that one outside the first mapping's range
    // (after a recalculation) raises without leaving the pool half mapped.
    std::vector<float> mapped;
    mapped.reserve(itemPool.size());
    for (const ItemPtr& item : itemPool) {
        mapped.push_back(static_cast<float>(mapper->Map(static_cast<double>(item->Difficulty()))));
    }
    for (std::size_t i = 0; i < itemPool.size(); ++i) itemPool[i]->Difficulty(mapped[i]);
    // The stored range now describes the mapped values; CalculateCurrentAbility hands it to the
    // estimator.
    MaxDifficulty = UpperBound;
    MinDifficulty = LowerBound;
    // The table holds copies of the difficulties, which are out of date after the mapping.
    candidateTable.Rebuild(unansweredItems);
}

// Extends the stored range to cover every item of the pool. It starts from the present values, so
// the range does not shrink when difficulties move inwards.
void EstimationSession::CalculateMinAndMaxDifficulty() {
    for (const ItemPtr& item : itemPool) {
        const auto difficulty = static_cast<double>(item->Difficulty());
        if (difficulty > MaxDifficulty) MaxDifficulty = difficulty;
        if (difficulty < MinDifficulty) MinDifficulty = difficulty;
    }
}

// Lets every stage update its items, then brings the range or the normalised difficulties up to
// date. The table is rebuilt on success and on failure alike, since it copies the parameters the
// stages change.
void EstimationSession::UpdateItemParameter() {
    try {
        for (const StagePtr& stage : stagePool) stage->UpdateItemParameter(AbilityType);
        if (NormalizationActive) {
            // Checked before the mapping, so that a missing estimator raises while the
            // difficulties are still unmapped.
            RequireEstimator();
            NormalizeItemDifficulties();
            // Rounded to float because the items store their difficulties as floats. An upper
            // bound of 0.1, for example, becomes a float slightly above the double 0.1, so a
            // difficulty stored at that bound would lie outside the unrounded range.
            estimator->SetDifficultyBounds(static_cast<double>(static_cast<float>(LowerBound)),
                                           static_cast<double>(static_cast<float>(UpperBound)));
        } else {
            CalculateMinAndMaxDifficulty();
        }
    } catch (...) {
        // The stages before the failure have changed their items all the same.
        candidateTable.Rebuild(unansweredItems);
        throw;
    }
    candidateTable.Rebuild(unansweredItems);
}

// Returns a view of the latest answers, not a copy, so it holds only while the underlying list is
// unchanged. With five answers, a window of 3 gives the last three; a window of 8, or one that is
// absent, zero or negative, gives all five.
ItemSpan EstimationSession::GetItemsInItemWindow(ItemSpan allItems, std::optional<std::int32_t> window) {
    if (!window || *window <= 0 || allItems.size() < static_cast<std::size_t>(*window)) return allItems;
    return allItems.last(static_cast<std::size_t>(*window));
}

// Compares pool indexes instead of addresses, so a memento, which carries the index of its pool
// item, is matched too.
bool EstimationSession::IsItemWithIDInStage(IAdaptivityStage& stage, const AdaptivityItem& mementoItem) const {
    const ItemList& items = StageItems(stage, AbilityType);
    return std::any_of(items.begin(), items.end(),
                       [&](const ItemPtr& item) { return item->PoolIdx() == mementoItem.PoolIdx(); });
}

bool EstimationSession::ItemPoolContainsTaskId(std::string_view taskId) const {
    return std::any_of(itemPool.begin(), itemPool.end(), [taskId](const ItemPtr& item) { return item->TaskId() == taskId; });
}

// Records an answer and updates the ability. The item is settled in this order: a given stage
// makes GetNextItem choose and replaces the argument, then comes the argument itself, then
// currentItem, and last a fresh choice.
void EstimationSession::AnswerItem(AnswerState outcome, ItemPtr item, const StagePtr& stage) {
    if (outcome == AnswerState::Denied) throw std::invalid_argument("Illegal answer state please use DenyItem() instead.");
    if (outcome == AnswerState::Unanswered) {
        throw std::invalid_argument("Illegal answer state please use UnAnswerItem() instead.");
    }
    RequireEstimator();
    if (stage) {
        item = GetNextItem(stage);
    } else if (!item) {
        item = currentItem ? currentItem : GetNextItem(nullptr);
    }
    if (item->Outcome() == AnswerState::Denied) throw std::invalid_argument("Item is denied and should not be answered!");
    // A second answer to an item that is still in the window would put it there twice, and taking
    // the older copy back would make it a candidate while it still counts as answered.
    if (Contains(answeredItems, item.get())) {
        throw Spatium::InvalidOperationError("Item was already answered and is still in the item window!");
    }

    // A failed item stays in unansweredItems and can be offered again; only its memento enters the
    // window. Failing the same item repeatedly therefore passes the check above, which looks for
    // the item itself.
    const bool failed = outcome == AnswerState::Failed;
    if (failed) {
        answeredItems.push_back(MakeMemento(item->TaskId(), item->PoolIdx(), item->Difficulty(),
                                            item->DiscriminatingPower(), item->GuessingProbability(),
                                            AnswerState::Failed));
    } else {
        item->Outcome(outcome);
        answeredItems.push_back(item);
        // Keeps the solved item from being offered until the window moves past it and UnAnswerItem
        // puts it back.
        RemoveCandidate(item.get());
    }
    // A denial lasts only until the next answer.
    ResetDeniedItems();
    CalculateCurrentAbility();
    // Logged after the estimate, so that the record carries the ability that results from this
    // answer.
    LogItemChange(*item, outcome, CurrentAbility, failed);
}

// Trims the answers to the window and estimates the ability from those that remain. A window size
// of zero or less means that no answer is taken back and all of them count.
float EstimationSession::CalculateCurrentAbility() {
    RequireEstimator();
    // Set on every call, because SetStagePool and the normalisation change the stored range.
    estimator->SetDifficultyBounds(MinDifficulty, MaxDifficulty);
    // The answers before the window are taken back, oldest first, by position: the window is the
    // latest SizeOfItemWindow answers.
    if (SizeOfItemWindow > 0) {
        while (answeredItems.size() > static_cast<std::size_t>(SizeOfItemWindow)) {
            // A copy of the pointer, not a reference: UnAnswerItem erases the front entry while
            // still using the item. Each pass shortens the list by one, so four answers and a
            // window of 3 take one pass.
            const ItemPtr oldest = answeredItems.front();
            UnAnswerItem(oldest);
        }
    }
    const ItemSpan window = GetItemsInItemWindow(answeredItems, SizeOfItemWindow);
    const auto estimate = static_cast<float>(estimator->EstimateAbility(window, static_cast<double>(CurrentAbility)));
    // Stored, a non-finite ability would cost the player the ability's answers; it stays as it was.
    if (!std::isfinite(estimate)) throw std::domain_error("The ability estimator gave a number that is not finite");
    CurrentAbility = estimate;
    return CurrentAbility;
}

// Takes an answer back. Used for answers that leave the window, but an item that is not in
// answeredItems is accepted as well, since the result of the removal is not needed.
void EstimationSession::UnAnswerItem(const ItemPtr& item) {
    if (item->Outcome() == AnswerState::Denied) {
        throw std::invalid_argument("Item is denied and should not be unanswered!");
    }
    item->Outcome(AnswerState::Unanswered);
    RemoveFirst(answeredItems, item.get());
    // A memento item only stood for an answer and is dropped; a pool item is offered again, once.
    if (!item->MementoItem() && !Contains(unansweredItems, item.get())) {
        // Appended to the list and the table together, so that both give the item the same
        // position.
        unansweredItems.push_back(item);
        candidateTable.Append(*item);
    }
    LogItemChange(*item, AnswerState::Unanswered, -100.0f, item->MementoItem());
}

// Sets the item aside until the next answer and returns another choice. An item that is already
// denied is left as it is and not logged again.
ItemPtr EstimationSession::DenyItem(const ItemPtr& item) {
    if (item->MementoItem()) {
        throw Spatium::InvalidOperationError(
            "Illegal Operation! A memento item can never be denied! A memento item only represents an answer and "
            "not a chosen item representing a task!");
    }
    // A solved item in the window would count as a denied answer and break every later estimate.
    if (Contains(answeredItems, item.get())) {
        throw Spatium::InvalidOperationError("Item was already answered and is still in the item window!");
    }
    // Denying an item twice must not count twice towards the limit below.
    if (item->Outcome() != AnswerState::Denied) {
        // One pool item has to stay undenied: in a pool of five, four can be denied and the fifth
        // is refused.
        if (itemPool.size() == deniedItems.size() + 1) {
            throw Spatium::InvalidOperationError(
                "Cannot deny the last undenied Item! Please answer the current Item first.");
        }
        deniedItems.push_back(item);
        item->Outcome(AnswerState::Denied);
        // The table has its own denied flags, and the GetNextItem call below may read those
        // instead of the item's outcome.
        candidateTable.Deny(unansweredItems, item.get());
        LogItemChange(*item, AnswerState::Denied, -100.0f, false);
    }
    return GetNextItem(nullptr);
}

// Makes the denied items available again, in the items and in the table. The two must change
// together, as ChooseFirstItem reads the item's outcome and the other choices read the table.
void EstimationSession::ResetDeniedItems() {
    for (const ItemPtr& item : deniedItems) item->Outcome(AnswerState::Unanswered);
    deniedItems.clear();
    candidateTable.ClearDenied();
}

// Restores earlier answers as mementos, so the pool items themselves stay candidates, even the
// solved ones. Slots for tasks outside itemPool are skipped, which means the pool has to be filled
// first. The ability is not recalculated here.
void EstimationSession::LoadItemWindow(std::span<const Persistence::ItemWindowSlot> itemWindow) {
    for (const Persistence::ItemWindowSlot& slot : itemWindow) {
        if (!slot || slot->TaskId.empty() || !ItemPoolContainsTaskId(slot->TaskId)) continue;
        // Only answers can stand in the window; anything else would make every estimate fail.
        if (slot->Outcome != AnswerState::Failed && slot->Outcome != AnswerState::Success) continue;
        // Inserting at the front reverses the slots: A, B, C end up as C, B, A, ahead of any
        // answers already present. The slots are thus read newest first, and C is the first to
        // leave when the window is trimmed.
        answeredItems.insert(answeredItems.begin(),
                             MakeMemento(slot->TaskId, slot->PoolIdx, slot->CurrentDifficulty,
                                         slot->CurrentDiscriminationPower, slot->CurrentGuessingProbability,
                                         slot->Outcome));
    }
}

// Logs the present difficulty of every pool item as one record. An item without a valid index
// raises before anything is logged, because the record is written only after the loop.
void EstimationSession::RecordAllDifficulties() {
    std::vector<Persistence::ItemDifficultyRecord> difficulties;
    difficulties.reserve(itemPool.size());
    for (const ItemPtr& item : itemPool) {
        if (item->PoolIdx() < 0) {
            throw Spatium::InvalidOperationError(
                "Item with no valid pool index was found! The Itempool seems to corrupted!");
        }
        difficulties.emplace_back(item->PoolIdx(), item->Difficulty());
    }
    LogRecord(Persistence::RecalcItemParamRecord(std::move(difficulties)));
}

// Sorts a record into its list by its runtime type and stores a copy, so the caller may pass a
// temporary. The counter goes up for every call, even for a record of another type or a null
// pointer, which no list takes.
void EstimationSession::LogRecord(const Persistence::Record* record) {
    ++recordCounter;
    if (const auto* change = dynamic_cast<const ChangeItemRecord*>(record)) {
        ChangeItemRecords.push_back(*change);
    } else if (const auto* data = dynamic_cast<const Persistence::AdditionalDataRecord*>(record)) {
        AdditionalDataRecords.push_back(*data);
    } else if (const auto* recalc = dynamic_cast<const Persistence::RecalcItemParamRecord*>(record)) {
        // Kept as text, with the JSON enclosed between the two markers, and not as a record
        // object.
        PreNormalizeDifficultyRecords.push_back("SPNDR" + recalc->ToJson() + "EPNDR");
    }
}

std::string EstimationSession::ToJson() const {
    nlohmann::ordered_json json;
    to_json(json, *this);
    return Persistence::JsonFields::Dump(json);
}

// Restores only the fields that from_json reads. Items, stages, criterion and estimator are not
// part of the text, so the result cannot choose or answer until it is given them.
EstimationSession EstimationSession::FromJson(std::string_view text) {
    const auto json = Persistence::JsonFields::ParseObject(text, "EstimationSession");
    EstimationSession session;
    from_json(json, session);
    return session;
}

// Replaces whatever json held. The ordered type keeps insertion order, so the order of these
// statements is the order of the keys in the text; from_json looks them up by name.
void to_json(nlohmann::ordered_json& json, const EstimationSession& session) {
    using Persistence::JsonFields::WriteFloat;
    json = nlohmann::ordered_json::object();
    WriteFloat(json, "CurrentAbility", session.CurrentAbility);
    json["AbilityType"] = static_cast<std::int32_t>(session.AbilityType);
    json["SizeOfItemWindow"] = session.SizeOfItemWindow;
    json["MaxDifficulty"] = session.MaxDifficulty;
    json["MinDifficulty"] = session.MinDifficulty;
    json["NormalizationActive"] = session.NormalizationActive;
    json["UpperBound"] = session.UpperBound;
    json["LowerBound"] = session.LowerBound;
    json["Guid"] = session.Guid;
    json["ChangeItemRecords"] = session.ChangeItemRecords;
    json["AdditionalDataRecords"] = session.AdditionalDataRecords;
    json["PreNormalizeDifficultyRecords"] = session.PreNormalizeDifficultyRecords;
    json["CreatedAt"] = session.CreatedAt;
    json["ProfileId"] = session.ProfileId;
    json["StageGenerationDataOne"] = session.StageGenerationDataOne;
    json["StageGenerationDataTwo"] = session.StageGenerationDataTwo;
    json["OperatingSystem"] = session.OperatingSystem;
    json["OperatingSystemVersion"] = session.OperatingSystemVersion;
    json["ApplicationVersion"] = session.ApplicationVersion;
}

namespace {

// Reads an array into a list. A missing key or a null gives an empty list, while another type is
// reported through Fail with the key's name. Strings are checked one by one; other entries are
// converted by their own from_json.
template <class Record>
std::vector<Record> ReadList(const nlohmann::ordered_json& json, const char* key) {
    std::vector<Record> list;
    const auto* value = Persistence::JsonFields::Find(json, key);
    if (value == nullptr || value->is_null()) return list;
    if (!value->is_array()) Persistence::JsonFields::Fail(key, "an array was expected");
    list.reserve(value->size());
    for (const auto& entry : *value) {
        if constexpr (std::is_same_v<Record, std::string>) {
            if (!entry.is_string()) Persistence::JsonFields::Fail(key, "strings were expected");
            list.push_back(entry.get<std::string>());
        } else {
            list.push_back(entry.get<Record>());
        }
    }
    return list;
}

}  // namespace

// Fills an existing session field by field. The three record lists are replaced outright, so a key
// that is absent empties its list.
void from_json(const nlohmann::ordered_json& json, EstimationSession& session) {
    namespace Fields = Persistence::JsonFields;
    Fields::RequireObject(json, "EstimationSession");
    Fields::Read(json, "CurrentAbility", session.CurrentAbility);
    Fields::Read(json, "AbilityType", session.AbilityType);
    Fields::Read(json, "SizeOfItemWindow", session.SizeOfItemWindow);
    Fields::Read(json, "MaxDifficulty", session.MaxDifficulty);
    Fields::Read(json, "MinDifficulty", session.MinDifficulty);
    Fields::Read(json, "NormalizationActive", session.NormalizationActive);
    Fields::Read(json, "UpperBound", session.UpperBound);
    Fields::Read(json, "LowerBound", session.LowerBound);
    Fields::Read(json, "Guid", session.Guid);
    session.ChangeItemRecords = ReadList<Persistence::ChangeItemRecord>(json, "ChangeItemRecords");
    session.AdditionalDataRecords = ReadList<Persistence::AdditionalDataRecord>(json, "AdditionalDataRecords");
    session.PreNormalizeDifficultyRecords = ReadList<std::string>(json, "PreNormalizeDifficultyRecords");
    // Without the key, CreatedAt keeps the value the session already has.
    if (const auto* created = Fields::Find(json, "CreatedAt")) {
        session.CreatedAt = created->get<Persistence::SerializableDateTime>();
    }
    Fields::Read(json, "ProfileId", session.ProfileId);
    Fields::Read(json, "StageGenerationDataOne", session.StageGenerationDataOne);
    Fields::Read(json, "StageGenerationDataTwo", session.StageGenerationDataTwo);
    Fields::Read(json, "OperatingSystem", session.OperatingSystem);
    Fields::Read(json, "OperatingSystemVersion", session.OperatingSystemVersion);
    Fields::Read(json, "ApplicationVersion", session.ApplicationVersion);
}

}  // namespace Tarvex
