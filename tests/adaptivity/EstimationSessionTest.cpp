/*
 * Tests the adaptive session that picks the next task, takes its answer and re-estimates the
 * player's ability from a window of recent answers. Most tests build a session through MakeSession
 * from stages of fixed items, then drive it with GetNextItem, AnswerItem and DenyItem and inspect
 * the pool, the candidates, the answers and the change records. A failed answer is kept as a
 * memento copy while its task stays a candidate; a solved task leaves the candidates until its
 * answer drops out of the window. Later tests cover stored windows, recalculated difficulties,
 * JSON and the enum's names.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ItemFactory.h"
#include "adaptivity/EstimationSession.h"
#include "adaptivity/FisherInformation.h"
#include "adaptivity/FixedItemStage.h"
#include "adaptivity/InvalidCriteriaException.h"
#include "adaptivity/MLEHillClimbing.h"
#include "adaptivity/persistence/RecalcItemParamRecord.h"
#include "common/Errors.h"

using namespace Tarvex;
using Persistence::ChangeItemRecord;
using Persistence::ItemWindowSlot;

namespace {

constexpr AbilityType Ability = AbilityType::TEST_ABILITY;

// Raw difficulties; every item gets discrimination 12 and no guessing.
std::shared_ptr<FixedItemStage> Stage(const std::string& guid, const std::vector<float>& difficulties) {
    std::vector<FixedItemStage::ItemData> itemData;
    for (std::size_t i = 0; i < difficulties.size(); ++i) {
        // Task ids are the stage's guid and the index within the stage, such as "B/3"; the tests
        // below find items by them.
        itemData.push_back({guid + "/" + std::to_string(i), difficulties[i], 12.0f, 0.0f});
    }
    return FixedItemStage::Create(guid, itemData, Ability);
}

// A criterion that counts its calls and otherwise is the Fisher information.
class CountingCriteria : public FisherInformation {
public:
    double CalculateCriteria(ItemSpan answered, float ability, const AdaptivityItem& next) override {
        // Counts and then delegates, so the session chooses as it would with the plain criterion.
        ++calls;
        return FisherInformation::CalculateCriteria(answered, ability, next);
    }
    int calls = 0;
};

// Set up as the game-side manager does: window 5, normalisation onto 1 to 10, divisor 2.
std::unique_ptr<EstimationSession> MakeSession(StageList stages, float initialAbility = 0.0f, std::uint64_t seed = 7,
                                               std::shared_ptr<IInformationCriteria> criteria = nullptr) {
    auto estimator = std::make_shared<MLEHillClimbing>();
    estimator->ReestimationDivisor(2.0);
    if (!criteria) criteria = std::make_shared<FisherInformation>();
    auto session = std::make_unique<EstimationSession>(Ability, criteria, estimator, initialAbility, 5);
    session->SetRandomSeed(seed);
    // Normalisation and its bounds have to be set before SetStagePool, which maps the difficulties
    // while it builds the pool.
    session->NormalizationActive = true;
    session->UpperBound = 10;
    session->LowerBound = 1;
    session->SetStagePool(std::move(stages));
    return session;
}

// Ten items whose normalised difficulties are 1 to 10 (raw 20 to 200), listed out of order.
StageList TenLevels() {
    // The raw range 20 to 200 maps onto 1 to 10, so the normalised difficulty is raw / 20: 120
    // gives 1 + 100 / 180 * 9 = 6.
    return {Stage("A", {200, 20, 120, 60}), Stage("B", {100, 40, 180, 80, 160, 140})};
}

bool IsCandidate(const EstimationSession& session, const ItemPtr& item) {
    const auto& list = session.UnansweredItems();
    // Compares pointers, not fields, so a memento or a twin with equal values does not count as
    // the same item.
    return std::find(list.begin(), list.end(), item) != list.end();
}

const ItemPtr& ItemWithTask(const EstimationSession& session, const std::string& taskId) {
    // The result refers to an element of the session's own pool, so it must not be used after the
    // session is gone. An unknown id throws instead of returning null.
    for (const ItemPtr& item : session.ItemPool()) {
        if (item->TaskId() == taskId) return item;
    }
    throw std::out_of_range(taskId);
}

}  // namespace

TEST(EstimationSession, BuildsAndNormalisesThePool) {
    const StageList stages = TenLevels();
    const auto session = MakeSession(stages);
    const ItemList& pool = session->ItemPool();
    ASSERT_EQ(pool.size(), 10u);
    // Pool indices run on across the stages in the order given: stage A takes 0 to 3, and stage B
    // starts at 4.
    for (std::size_t i = 0; i < pool.size(); ++i) EXPECT_EQ(pool[i]->PoolIdx(), static_cast<std::int32_t>(i));
    EXPECT_EQ(pool[0]->TaskId(), "A/0");
    EXPECT_EQ(pool[4]->TaskId(), "B/0");
    EXPECT_EQ(std::static_pointer_cast<FixedItemStage>(stages[0])->PoolIdx(), 0);
    EXPECT_EQ(std::static_pointer_cast<FixedItemStage>(stages[1])->PoolIdx(), 1);
    // These hold the bounds after normalisation, not the raw 20 and 200.
    EXPECT_EQ(session->MinDifficulty, 1.0);
    EXPECT_EQ(session->MaxDifficulty, 10.0);
    EXPECT_EQ(pool[0]->Difficulty(), 10.0f);
    EXPECT_EQ(pool[1]->Difficulty(), 1.0f);
    EXPECT_NEAR(pool[2]->Difficulty(), 6.0f, 1e-5);
    // Before the first answer the whole pool is open, in pool order.
    EXPECT_EQ(session->UnansweredItems(), pool);
}

TEST(EstimationSession, SecondStagePoolIsRefused) {
    const auto session = MakeSession(TenLevels());
    try {
        // The refusal must leave the first pool of ten items as it was.
        session->SetStagePool({Stage("C", {1, 2})});
        FAIL();
    } catch (const Spatium::InvalidOperationError& error) {
        EXPECT_STREQ(error.what(), "Stagepool was already setted. Finish and reinitialize Session to use different stages!");
    }
    EXPECT_EQ(session->ItemPool().size(), 10u);
}

// A stage listed twice would make its items answered and candidates at once.
TEST(EstimationSession, StagePoolWithAnItemTwiceIsRefusedAndChangesNothing) {
    EstimationSession session(Ability, std::make_shared<FisherInformation>(), nullptr, 0.0f, 5);
    const auto stage = Stage("A", {1, 2, 3});
    try {
        // The repeated stage comes last, when the items of two stages have already been seen, so a
        // pool that was filled step by step would show up in the checks below.
        session.SetStagePool({stage, Stage("B", {4}), stage});
        FAIL();
    } catch (const std::invalid_argument& error) {
        EXPECT_NE(std::string(error.what()).find("A/0 twice"), std::string::npos) << error.what();
    }
    EXPECT_TRUE(session.ItemPool().empty());
    EXPECT_TRUE(session.StagePool().empty());
    session.SetStagePool({stage});  // the refused pool left nothing behind
    EXPECT_EQ(session.ItemPool().size(), 3u);
}

TEST(EstimationSession, EqualDifficultiesNormaliseToTheMiddle) {
    const auto session = MakeSession({Stage("A", {3, 3, 3})});
    // Equal raw difficulties leave an input range of zero width, which maps to (1 + 10) / 2 = 5.5.
    for (const ItemPtr& item : session->ItemPool()) EXPECT_EQ(item->Difficulty(), 5.5f);
    EXPECT_EQ(session->MinDifficulty, 1.0);
    EXPECT_EQ(session->MaxDifficulty, 10.0);
}

TEST(EstimationSession, FirstItemIsClosestToTheInitialAbility) {
    // Abilities outside the difficulty range still get an item: 0 gets the easiest and 42 the
    // hardest.
    EXPECT_EQ(MakeSession(TenLevels(), 0.0f)->GetNextItem()->Difficulty(), 1.0f);
    EXPECT_EQ(MakeSession(TenLevels(), 42.0f)->GetNextItem()->Difficulty(), 10.0f);
    EXPECT_EQ(MakeSession(TenLevels(), 4.4f)->GetNextItem()->TaskId(), "B/3");  // difficulty 4

    // 1 and 10 are equally far from 5.5: the seeded visiting order decides, the same way each time.
    std::set<std::string> chosen;
    // For each seed, two separately built sessions must agree, while over the 40 seeds both items
    // have to come up.
    for (std::uint64_t seed = 0; seed < 40; ++seed) {
        const std::string first = MakeSession({Stage("A", {20, 200})}, 5.5f, seed)->GetNextItem()->TaskId();
        EXPECT_EQ(MakeSession({Stage("A", {20, 200})}, 5.5f, seed)->GetNextItem()->TaskId(), first);
        chosen.insert(first);
    }
    EXPECT_EQ(chosen, (std::set<std::string>{"A/0", "A/1"}));
}

TEST(EstimationSession, FailedTaskStaysACandidateBehindAMemento) {
    const auto session = MakeSession(TenLevels());
    const ItemPtr item = session->GetNextItem();
    // With no item given, the answer goes to the current item, the one GetNextItem returned last.
    session->AnswerItem(AnswerState::Failed);

    ASSERT_EQ(session->AnsweredItems().size(), 1u);
    const ItemPtr memento = session->AnsweredItems()[0];
    // The answer is a separate object that copies the task's id, index and parameters but has no
    // stage. The pool item itself stays unanswered, so it can be offered again.
    EXPECT_NE(memento, item);
    EXPECT_TRUE(memento->MementoItem());
    EXPECT_EQ(memento->Outcome(), AnswerState::Failed);
    EXPECT_EQ(memento->TaskId(), item->TaskId());
    EXPECT_EQ(memento->PoolIdx(), item->PoolIdx());
    EXPECT_EQ(memento->Difficulty(), item->Difficulty());
    EXPECT_EQ(memento->DiscriminatingPower(), item->DiscriminatingPower());
    EXPECT_EQ(memento->Stage(), nullptr);
    EXPECT_EQ(memento->StageGuid(), "");
    EXPECT_EQ(item->Outcome(), AnswerState::Unanswered);
    EXPECT_TRUE(IsCandidate(*session, item));
    // Only pool items may be offered; a memento among the candidates would be a second copy of its
    // task.
    EXPECT_FALSE(IsCandidate(*session, memento));

    // All failed from 0 towards the lower bound 1: half way.
    EXPECT_EQ(session->CurrentAbility, 0.5f);
    // One answer writes one record, holding the ability after the answer and the parameters the
    // item had.
    ASSERT_EQ(session->ChangeItemRecords.size(), 1u);
    const ChangeItemRecord& record = session->ChangeItemRecords[0];
    EXPECT_EQ(record.Outcome, AnswerState::Failed);
    EXPECT_TRUE(record.Memento);
    EXPECT_EQ(record.NewAbility, 0.5f);
    EXPECT_EQ(record.CurrentDifficulty, 1.0f);
    EXPECT_EQ(record.CurrentDiscriminationPower, 12.0f);

    // The easiest task is still the most informative one at 0.5, so it comes again at once.
    EXPECT_EQ(session->GetNextItem(), item);
}

TEST(EstimationSession, SolvedTaskReturnsOnlyWhenPushedOutOfTheWindow) {
    const auto session = MakeSession(TenLevels());
    const ItemPtr solved = session->ItemPool()[3];
    session->AnswerItem(AnswerState::Success, solved);
    EXPECT_FALSE(IsCandidate(*session, solved));
    // The check comes before each answer. In the last round the window holds the solved item and
    // four failed ones; the answer that follows is the sixth and pushes the solved item out.
    for (int i = 0; i < 5; ++i) {
        EXPECT_FALSE(IsCandidate(*session, solved)) << i;
        session->AnswerItem(AnswerState::Failed, session->ItemPool()[static_cast<std::size_t>(i) + 4]);
    }
    EXPECT_TRUE(IsCandidate(*session, solved));
    // Leaving the window also resets the outcome, so the item can be answered anew.
    EXPECT_EQ(solved->Outcome(), AnswerState::Unanswered);
    EXPECT_EQ(session->AnsweredItems().size(), 5u);
}

TEST(EstimationSession, SixthAnswerTakesTheFirstBackBeforeItsOwnRecord) {
    for (const AnswerState first : {AnswerState::Success, AnswerState::Failed}) {
        SCOPED_TRACE(static_cast<int>(first));
        const auto session = MakeSession(TenLevels());
        const ItemList& pool = session->ItemPool();
        session->AnswerItem(first, pool[0]);
        // Solved and failed answers alternate, so the window holds both pool items and mementos.
        for (std::size_t i = 1; i < 6; ++i) session->AnswerItem(i % 2 ? AnswerState::Success : AnswerState::Failed, pool[i]);

        const auto& records = session->ChangeItemRecords;
        // Six answers write six records, and the first answer leaving the window of five adds one
        // more, written before the sixth answer's own.
        ASSERT_EQ(records.size(), 7u);
        const ChangeItemRecord& pushedOut = records[5];
        EXPECT_EQ(pushedOut.Outcome, AnswerState::Unanswered);
        // Records of a withdrawn answer carry -100 in place of an ability, as those of a denial
        // do.
        EXPECT_EQ(pushedOut.NewAbility, -100.0f);
        EXPECT_EQ(pushedOut.PoolIdx, 0);
        // Only a failed answer was held as a memento; a solved one was the pool item itself.
        EXPECT_EQ(pushedOut.Memento, first == AnswerState::Failed);
        EXPECT_EQ(records[6].PoolIdx, 5);
        EXPECT_EQ(records[6].NewAbility, session->CurrentAbility);
        EXPECT_EQ(session->AnsweredItems().size(), 5u);
        // The oldest answer is at the front. With pool index 0 gone, that is index 1.
        EXPECT_EQ(session->AnsweredItems().front()->PoolIdx(), 1);
        // The pool item is a candidate once, whether its answer was the item or a memento.
        EXPECT_EQ(std::count(session->UnansweredItems().begin(), session->UnansweredItems().end(), pool[0]), 1);
        for (const ItemPtr& candidate : session->UnansweredItems()) EXPECT_FALSE(candidate->MementoItem());
    }
}

TEST(EstimationSession, DenialsStopBeforeTheLastItemAndEndWithTheNextAnswer) {
    const auto session = MakeSession({Stage("A", {1, 2, 3})});
    const ItemPtr first = session->GetNextItem();
    // DenyItem returns the replacement, so denials can be chained until a single item is left.
    const ItemPtr second = session->DenyItem(first);
    EXPECT_NE(second, first);
    const ItemPtr third = session->DenyItem(second);
    EXPECT_NE(third, first);
    EXPECT_NE(third, second);
    try {
        session->DenyItem(third);
        FAIL();
    } catch (const Spatium::InvalidOperationError& error) {
        EXPECT_STREQ(error.what(), "Cannot deny the last undenied Item! Please answer the current Item first.");
    }
    // The refused denial must not mark the item: it remains the one to answer.
    EXPECT_EQ(third->Outcome(), AnswerState::Unanswered);
    // Two records, not three: the refused denial wrote none.
    ASSERT_EQ(session->ChangeItemRecords.size(), 2u);
    EXPECT_EQ(session->ChangeItemRecords[0].Outcome, AnswerState::Denied);
    EXPECT_EQ(session->ChangeItemRecords[0].NewAbility, -100.0f);
    EXPECT_FALSE(session->ChangeItemRecords[0].Memento);

    // Denying an item again does not count twice.
    EXPECT_EQ(session->DenyItem(first), third);
    // The repeated denial returned the same replacement and left the set of denied items at two.
    EXPECT_EQ(session->DeniedItems().size(), 2u);

    // Any answer lifts the denials. As this one is failed, its own task stays open too, so all
    // three items are candidates afterwards.
    session->AnswerItem(AnswerState::Failed);
    EXPECT_TRUE(session->DeniedItems().empty());
    for (const ItemPtr& item : session->ItemPool()) {
        EXPECT_EQ(item->Outcome(), AnswerState::Unanswered);
        EXPECT_TRUE(IsCandidate(*session, item));
    }
    // With answers the criterion chooses, and still skips a denied item.
    const ItemPtr chosen = session->GetNextItem();
    EXPECT_NE(session->DenyItem(chosen), chosen);
}

TEST(EstimationSession, IllegalAnswersChangeNothing) {
    const auto session = MakeSession(TenLevels());
    const ItemPtr item = session->GetNextItem();
    struct Case {
        AnswerState outcome;
        const char* message;
    };
    for (const Case& c : {Case{AnswerState::Denied, "Illegal answer state please use DenyItem() instead."},
                          Case{AnswerState::Unanswered, "Illegal answer state please use UnAnswerItem() instead."}}) {
        // Denied and Unanswered are states that AnswerItem does not set; each message names the
        // method to use.
        try {
            session->AnswerItem(c.outcome);
            FAIL();
        } catch (const std::invalid_argument& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
    // From here on the item is denied, so it may be neither answered nor unanswered.
    session->DenyItem(item);
    try {
        session->AnswerItem(AnswerState::Success, item);
        FAIL();
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "Item is denied and should not be answered!");
    }
    EXPECT_THROW(session->UnAnswerItem(item), std::invalid_argument);
    EXPECT_TRUE(session->AnsweredItems().empty());
    EXPECT_EQ(session->ChangeItemRecords.size(), 1u);  // the denial only
    // None of the refused calls ran an estimate: the ability is still the initial 0.
    EXPECT_EQ(session->CurrentAbility, 0.0f);
}

TEST(EstimationSession, MementoItemsAreNeverDeniedOrAnsweredTwice) {
    const auto session = MakeSession(TenLevels());
    // An item can be answered directly, without GetNextItem having returned it.
    session->AnswerItem(AnswerState::Failed, session->ItemPool()[0]);
    const ItemPtr memento = session->AnsweredItems()[0];
    try {
        session->DenyItem(memento);
        FAIL();
    } catch (const Spatium::InvalidOperationError& error) {
        EXPECT_STREQ(error.what(),
                     "Illegal Operation! A memento item can never be denied! A memento item only represents an answer "
                     "and not a chosen item representing a task!");
    }
    // A solved item still in the window cannot be answered again: it would count twice.
    const ItemPtr solved = session->GetNextItem();
    // The solved item becomes an answer itself and stays the current item, so the three calls
    // below all meet an item already in the window, once without naming it.
    session->AnswerItem(AnswerState::Success);
    EXPECT_THROW(session->AnswerItem(AnswerState::Success, solved), Spatium::InvalidOperationError);
    EXPECT_THROW(session->AnswerItem(AnswerState::Success), Spatium::InvalidOperationError);  // current = solved
    EXPECT_THROW(session->DenyItem(solved), Spatium::InvalidOperationError);
    EXPECT_EQ(solved->Outcome(), AnswerState::Success);
    // One memento and one solved item: the refused calls added no answer.
    EXPECT_EQ(session->AnsweredItems().size(), 2u);
}

TEST(EstimationSession, StageFilterAndExhaustedCandidates) {
    const StageList stages = {Stage("A", {20, 30}), Stage("B", {100, 200})};
    const auto session = MakeSession(stages, 0.0f);
    session->AnswerItem(AnswerState::Success, session->GetNextItem());  // A/0, difficulty 1
    // A/1, at 1.5, is much nearer to the estimate than stage B's items at 5 and 10, yet the filter
    // has to keep to stage B.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(session->GetNextItem(stages[1])->StageGuid(), "B");
    session->AnswerItem(AnswerState::Success, session->ItemPool()[1]);
    // Every item of stage A is solved and in the window.
    EXPECT_THROW(session->GetNextItem(stages[0]), Spatium::InvalidOperationError);
    // With a stage but no item, the session must pick an open item of that stage itself: the two
    // calls solve both of its items. The window then holds four answers, fewer than its five, so
    // no item has come back.
    session->AnswerItem(AnswerState::Success, nullptr, stages[1]);
    session->AnswerItem(AnswerState::Success, nullptr, stages[1]);
    EXPECT_TRUE(session->UnansweredItems().empty());
    EXPECT_THROW(session->GetNextItem(), Spatium::InvalidOperationError);
}

TEST(EstimationSession, NoCriterionNoItem) {
    EstimationSession session(Ability, nullptr, std::make_shared<MLEHillClimbing>(), 0.0f, 5);
    session.SetStagePool(TenLevels());
    // The pool is filled here, so the missing criterion is the only obstacle.
    try {
        session.GetNextItem();
        FAIL();
    } catch (const InvalidCriteriaException& error) {
        EXPECT_STREQ(error.what(), "No InformationCriteria given!");
    }
    EstimationSession empty(Ability, std::make_shared<FisherInformation>(), nullptr, 0.0f, 5);
    // With a criterion but no pool, the error is a different type.
    EXPECT_THROW(empty.GetNextItem(), std::out_of_range);
}

TEST(EstimationSession, LoadItemWindowMakesMementoAnswersNewestLast) {
    auto criteria = std::make_shared<CountingCriteria>();
    const auto session = MakeSession(TenLevels(), 5.0f, 7, criteria);
    // Builds a window slot as storage would return it. The pool index 4 and the memento flag false
    // are deliberately the same for all slots, so the test can see what loading keeps and what it
    // sets.
    auto record = [](const std::string& taskId, AnswerState outcome, float difficulty) {
        ChangeItemRecord r(4, taskId, outcome, 5.0f, false);
        r.CurrentDifficulty = difficulty;
        r.CurrentDiscriminationPower = 12.0f;
        return ItemWindowSlot(r);
    };
    // Slots that are empty or name a task not in the pool are skipped, which may leave the window
    // without answers.
    const std::vector<ItemWindowSlot> unknown = {record("Z/1", AnswerState::Success, 3), std::nullopt};
    session->LoadItemWindow(unknown);
    EXPECT_TRUE(session->AnsweredItems().empty());

    // Only the first and last slots are usable: between them are an empty slot, an unknown task,
    // an empty task id and a record without an answer.
    const std::vector<ItemWindowSlot> stored = {record("A/2", AnswerState::Success, 6),  // newest
                                                std::nullopt,
                                                record("Z/1", AnswerState::Failed, 3),
                                                record("", AnswerState::Failed, 3),
                                                record("B/0", AnswerState::Unanswered, 5),
                                                record("B/1", AnswerState::Failed, 2)};  // oldest
    session->LoadItemWindow(stored);
    ASSERT_EQ(session->AnsweredItems().size(), 2u);
    // Storage lists the newest answer first, the session the oldest first, so loading reverses the
    // order.
    const ItemPtr oldest = session->AnsweredItems()[0];
    const ItemPtr newest = session->AnsweredItems()[1];
    EXPECT_EQ(oldest->TaskId(), "B/1");
    EXPECT_EQ(oldest->Outcome(), AnswerState::Failed);
    EXPECT_EQ(newest->TaskId(), "A/2");
    EXPECT_EQ(newest->Difficulty(), 6.0f);
    // A/2 is at index 2 in this pool; the stored 4 is kept and not looked up again.
    EXPECT_EQ(newest->PoolIdx(), 4);  // as stored
    EXPECT_TRUE(oldest->MementoItem() && newest->MementoItem());
    // Loaded answers are mementos even when solved, so A/2 remains a candidate too.
    EXPECT_EQ(session->UnansweredItems().size(), 10u);
    // Loading restores history: it writes no records and leaves the ability as it was.
    EXPECT_TRUE(session->ChangeItemRecords.empty());
    EXPECT_EQ(session->CurrentAbility, 5.0f);

    session->GetNextItem();
    // With answers in the window the criterion is asked once for each of the ten candidates.
    EXPECT_EQ(criteria->calls, 10);
    // Stored answers are pushed out like any other: five new answers replace both.
    for (std::size_t i = 0; i < 5; ++i) session->AnswerItem(AnswerState::Failed, session->ItemPool()[i]);
    for (const ItemPtr& item : session->AnsweredItems()) EXPECT_NE(item, newest);
    // A loaded memento leaving the window must not add its task a second time.
    EXPECT_EQ(session->UnansweredItems().size(), 10u);
}

TEST(EstimationSession, DifficultySnapshotsAreWrappedInMarkers) {
    const auto session = MakeSession(TenLevels());
    session->RecordAllDifficulties();
    ASSERT_EQ(session->PreNormalizeDifficultyRecords.size(), 1u);
    const std::string& text = session->PreNormalizeDifficultyRecords[0];
    // The first pool item has raw difficulty 200, so the snapshot shows the normalised 10.0.
    ASSERT_EQ(text.rfind("SPNDR{\"OldDifficulties\":[{\"ItemId\":0,\"Difficulty\":10.0},", 0), 0u) << text;
    ASSERT_EQ(text.substr(text.size() - 5), "EPNDR");
    // Both markers are five characters long: skipping 5 and taking 10 off the length leaves the
    // JSON between them.
    const auto inner = Persistence::RecalcItemParamRecord::FromJson(text.substr(5, text.size() - 10));
    ASSERT_EQ(inner.OldDifficulties.size(), 10u);
    EXPECT_EQ(inner.OldDifficulties[9].ItemId, 9);
    EXPECT_EQ(inner.OldDifficulties[1].Difficulty, 1.0f);

    // A null record is accepted without an error and adds no change record.
    session->LogRecord(nullptr);
    EXPECT_EQ(session->RecordCounter(), 1);
    EXPECT_TRUE(session->ChangeItemRecords.empty());

    // Items handed straight to the constructor have not been through SetStagePool, so this one has
    // no pool index and the snapshot is refused as a whole.
    EstimationSession unbuilt(Ability, nullptr, nullptr, 0.0f, 5, ItemList{AdaptivityTest::MakeItem(1.0f)});
    try {
        unbuilt.RecordAllDifficulties();
        FAIL();
    } catch (const Spatium::InvalidOperationError& error) {
        EXPECT_STREQ(error.what(), "Item with no valid pool index was found! The Itempool seems to corrupted!");
    }
    EXPECT_TRUE(unbuilt.PreNormalizeDifficultyRecords.empty());
}

namespace {

// A stage whose raw difficulties the test can change, as a game does before a recalculation.
class AdjustableStage : public IAdaptivityStage {
public:
    explicit AdjustableStage(std::vector<float> raw) : raw(std::move(raw)) {}
    void PoolIdx(std::int32_t) override {}
    const ItemList& GenItems(AbilityType, const ParameterFunc&, const ParameterFunc&, const ParameterFunc&) override {
        // The items are made once from `raw` and the same list is returned after that. The
        // parameter functions are ignored.
        if (items.empty()) {
            for (std::size_t i = 0; i < raw.size(); ++i) {
                auto item = AdaptivityTest::MakeItem(raw[i], 12.0f, AnswerState::Unanswered, 0.0f, "t" + std::to_string(i));
                // shared_from_this needs a stage that is already owned by a shared_ptr, so the
                // tests create it with make_shared.
                item->Stage(shared_from_this());
                items.push_back(item);
            }
        }
        return items;
    }
    void UpdateItemParameter(AbilityType) override {
        // Writes raw values by position, so `next` must have at least as many entries as there are
        // items. Normalising them again is left to the session.
        for (std::size_t i = 0; i < items.size(); ++i) items[i]->Difficulty(next[i]);
    }
    std::vector<float> raw;
    std::vector<float> next;
    ItemList items;
};

}  // namespace

TEST(EstimationSession, UpdateItemParameterRenormalisesWithTheFirstMapping) {
    auto stage = std::make_shared<AdjustableStage>(std::vector<float>{20, 110, 200});
    // Building the pool fixes the mapping of raw 20 to 200 onto 1 to 10.
    const auto session = MakeSession({stage});
    auto* estimator = dynamic_cast<MLEHillClimbing*>(session->Estimator().get());
    // The estimator's bounds are wiped so that the checks below can only pass if the update sets
    // them again.
    estimator->SetDifficultyBounds(0, 0);
    stage->next = {200, 65, 20};
    session->UpdateItemParameter();
    EXPECT_EQ(stage->items[0]->Difficulty(), 10.0f);
    // 65 gives 1 + 45 / 180 * 9 = 3.25 under the first mapping.
    EXPECT_EQ(stage->items[1]->Difficulty(), 3.25f);
    EXPECT_EQ(stage->items[2]->Difficulty(), 1.0f);
    EXPECT_EQ(estimator->MinDifficulty(), 1.0);
    EXPECT_EQ(estimator->MaxDifficulty(), 10.0);

    // Without normalisation the bounds only widen.
    EstimationSession plain(Ability, std::make_shared<FisherInformation>(), std::make_shared<MLEHillClimbing>(), 0.0f, 5);
    auto raw = std::make_shared<AdjustableStage>(std::vector<float>{2, 4});
    plain.SetStagePool({raw});
    // The lowest difficulty rises from 2 to 3 and the highest from 4 to 9; the lower bound stays
    // at 2, and only the upper one moves.
    raw->next = {3, 9};
    plain.UpdateItemParameter();
    EXPECT_EQ(plain.MinDifficulty, 2.0);
    EXPECT_EQ(plain.MaxDifficulty, 9.0);

    // A recalculated difficulty outside the first mapping's range is refused before any is mapped.
    stage->next = {20, 250, 110};
    // 250 is above the first mapping's upper end of 200.
    EXPECT_THROW(session->UpdateItemParameter(), std::invalid_argument);
    // The stage has already written its new values, and they stay raw: 20 and 110, where mapping
    // would have made them 1 and 5.5.
    EXPECT_EQ(stage->items[0]->Difficulty(), 20.0f);
    EXPECT_EQ(stage->items[2]->Difficulty(), 110.0f);

    // A stage of fixed items has no recalculation to offer and says so by throwing.
    EXPECT_THROW(MakeSession(TenLevels())->UpdateItemParameter(), Spatium::NotImplementedError);
}

TEST(EstimationSession, SeededSessionsPlayTheSameWayAndConverge) {
    // Two items per level make ties, which the visiting order breaks.
    auto pool = [] {
        std::vector<float> raw;
        // Raw values 0 to 180 in steps of 20, each twice, become the levels 1 to 10.
        for (int level = 0; level < 10; ++level) raw.insert(raw.end(), {20.0f * level, 20.0f * level});
        return StageList{Stage("A", raw)};
    };
    auto play = [&](std::uint64_t seed) {
        const auto session = MakeSession(pool(), 0.0f, seed);
        std::vector<std::string> tasks;
        for (int round = 0; round < 30; ++round) {
            const ItemPtr item = session->GetNextItem();
            tasks.push_back(item->TaskId());
            // A player of ability 6.2 who solves exactly the easier tasks.
            session->AnswerItem(item->Difficulty() < 6.2f ? AnswerState::Success : AnswerState::Failed);
        }
        // This player solves levels up to 6 and fails from 7 on, so the estimate has to settle
        // between or near them.
        EXPECT_NEAR(session->CurrentAbility, 6.2f, 0.75f);
        EXPECT_LE(session->AnsweredItems().size(), 5u);
        return tasks;
    };
    // The same seed must repeat the whole sequence of tasks; another seed breaks ties differently
    // and gives another one.
    EXPECT_EQ(play(11), play(11));
    EXPECT_NE(play(11), play(12));
}

TEST(EstimationSession, JsonRoundTripWithEveryRecordType) {
    const auto session = MakeSession(TenLevels(), 2.4285715f);
    session->Guid = "0f8fad5b-d9cb-469f-a165-70867728950e";
    // The quotation mark checks that strings are escaped in the JSON.
    session->ProfileId = "p\"1";
    session->StageGenerationDataOne = 1234;
    session->OperatingSystem = 13;
    session->OperatingSystemVersion = "Linux 6";
    session->ApplicationVersion = "1.3.0";
    session->CreatedAt = Persistence::SerializableDateTime(134000000000000000);
    // The denial and the six answers that follow produce all four kinds of record: denied, failed,
    // solved and, as the sixth answer overflows the window, unanswered.
    session->DenyItem(session->GetNextItem());
    for (int i = 0; i < 6; ++i) {
        session->GetNextItem();
        session->AnswerItem(i % 2 ? AnswerState::Success : AnswerState::Failed);
    }
    Persistence::AdditionalDataRecord data;
    session->LogRecord(data.LogPositions(Persistence::Vector3{0.1f, 2, 3}, Persistence::Vector3{4, 5, 6}, true));
    session->RecordAllDifficulties();

    const std::string text = session->ToJson();
    // ordered_json keeps the keys in the order of the text, where the plain json type would sort
    // them and hide a changed order.
    const auto json = nlohmann::ordered_json::parse(text);
    std::vector<std::string> keys;
    for (const auto& [key, value] : json.items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"CurrentAbility", "AbilityType", "SizeOfItemWindow", "MaxDifficulty",
                                              "MinDifficulty", "NormalizationActive", "UpperBound", "LowerBound", "Guid",
                                              "ChangeItemRecords", "AdditionalDataRecords",
                                              "PreNormalizeDifficultyRecords", "CreatedAt", "ProfileId",
                                              "StageGenerationDataOne", "StageGenerationDataTwo", "OperatingSystem",
                                              "OperatingSystemVersion", "ApplicationVersion"}));
    // The ability is written as its number, not its name; 33 is TEST_ABILITY.
    EXPECT_EQ(json["AbilityType"], 33);
    EXPECT_EQ(json["CreatedAt"]["Value"], 134000000000000000);

    const EstimationSession back = EstimationSession::FromJson(text);
    // Comparing the text written again covers each serialised field at once, including those not
    // checked singly.
    EXPECT_EQ(back.ToJson(), text);
    EXPECT_EQ(back.CurrentAbility, session->CurrentAbility);
    EXPECT_EQ(back.ChangeItemRecords.size(), session->ChangeItemRecords.size());
    // 0.1f has no exact binary value, so equality shows that floats are written with enough
    // digits.
    EXPECT_EQ(back.AdditionalDataRecords[0].PlayerPositionX, 0.1f);

    // A fresh session keeps its extreme bounds through the text.
    EstimationSession fresh;
    EXPECT_EQ(EstimationSession::FromJson(fresh.ToJson()).MinDifficulty, fresh.MinDifficulty);
    // List elements of the wrong type are refused, not skipped.
    EXPECT_THROW(EstimationSession::FromJson(R"({"ChangeItemRecords":[1]})"), std::invalid_argument);
    EXPECT_THROW(EstimationSession::FromJson(R"({"PreNormalizeDifficultyRecords":[1]})"), std::invalid_argument);
}

TEST(EstimationSession, ItemWindowIsTheLatestAnswers) {
    const ItemList items = {AdaptivityTest::MakeItem(1), AdaptivityTest::MakeItem(2), AdaptivityTest::MakeItem(3)};
    struct Case {
        std::optional<std::int32_t> window;
        std::size_t first, size;
    };
    // No window, zero, a negative size and a size not below the item count all give the whole
    // list. A window of 2 over three items starts at index 1.
    for (const Case& c : {Case{std::nullopt, 0, 3}, Case{0, 0, 3}, Case{-2, 0, 3}, Case{5, 0, 3}, Case{3, 0, 3},
                          Case{2, 1, 2}, Case{1, 2, 1}}) {
        // The span refers to the list's own elements, so the list must outlive it.
        const ItemSpan window = EstimationSession::GetItemsInItemWindow(items, c.window);
        // The -99 only labels the missing window in a failure message.
        ASSERT_EQ(window.size(), c.size) << c.window.value_or(-99);
        EXPECT_EQ(window.front(), items[c.first]);
    }
}

TEST(AdaptivityItem, DefaultsAndIdentity) {
    const AdaptivityItem item;
    // -1 marks an item that no pool has numbered yet.
    EXPECT_EQ(item.PoolIdx(), -1);
    EXPECT_EQ(static_cast<int>(item.Outcome()), -1);
    EXPECT_EQ(item.TaskId(), "");
    EXPECT_EQ(item.StageGuid(), "");
    EXPECT_FALSE(item.MementoItem());
    EXPECT_EQ(item.Stage(), nullptr);

    // Twins with equal fields: answering one leaves the other a candidate.
    const auto session = MakeSession({Stage("A", {1, 1, 5})});
    const ItemPtr& twin = ItemWithTask(*session, "A/1");
    // The twins differ only in task id and pool index, so the answered one has to be removed from
    // the candidates by identity, not by equal parameters.
    session->AnswerItem(AnswerState::Success, ItemWithTask(*session, "A/0"));
    EXPECT_TRUE(IsCandidate(*session, twin));
    EXPECT_EQ(session->UnansweredItems().size(), 2u);
}

TEST(AbilityType, NamesAreTheStorageSpelling) {
    EXPECT_EQ(ToString(AbilityType::UFO_MODE2D_XZ), "UFO_MODE2D_XZ");
    EXPECT_EQ(ToString(AbilityType::SUBMARINE_MODE3D_XYZ), "SUBMARINE_MODE3D_XYZ");
    // The numbers are part of the stored format, as the JSON test shows, so a value inserted
    // between existing ones would change the meaning of saved sessions.
    EXPECT_EQ(static_cast<int>(AbilityType::PINATA_MODE1D_X), 5);
    // Takes each value to its name and back, so two values sharing a name or a value without one
    // would fail.
    for (std::int32_t value = 0; value < AbilityTypeCount; ++value) {
        const auto ability = static_cast<AbilityType>(value);
        EXPECT_EQ(AbilityTypeFromName(ToString(ability)), ability);
        EXPECT_EQ(AbilityTypeFromValue(value), ability);
    }
    // 34 is the first number past TEST_ABILITY, and unknown input gives no value instead of
    // throwing. Names must match in case as well.
    EXPECT_EQ(AbilityTypeFromValue(34), std::nullopt);
    EXPECT_EQ(AbilityTypeFromName("ufo_mode2d_xz"), std::nullopt);
}
