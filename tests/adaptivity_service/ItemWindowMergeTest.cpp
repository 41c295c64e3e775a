/*
 * Checks how the answers of a finished session are merged into the stored item window of an
 * ability. Sessions list their records oldest first, the window holds them newest first, so a
 * merge turns the order round and pushes older entries back. The estimate is taken over separately
 * from the records. Each test builds sessions by hand and compares the slots as a list of task
 * ids.
 */
#include "adaptivity_service/ItemWindowMerge.h"

#include <gtest/gtest.h>

#include "SessionFixtures.h"

namespace Spatium {
namespace {

using namespace Testing;
using Tarvex::Persistence::ItemWindow;

// Task ids of the window's slots, "-" for an empty slot.
std::vector<std::string> Slots(const ItemWindow& window) {
    std::vector<std::string> out;
    for (const auto& slot : window.ChangeItemRecords()) out.push_back(slot ? slot->TaskId : "-");
    return out;
}

TEST(ItemWindowMergeTest, NewestAnswersGoFirstAndOlderOnesMoveBack) {
    ItemWindow window;
    const auto first = MakeSession(AbilityType::PINATA_MODE1D_X,
                                   {Change("a", AnswerState::Success), Change("b", AnswerState::Failed),
                                    Change("c", AnswerState::Success)},
                                   2.0f);
    // The session ran a, b, c, so c is the newest and goes to slot 0. The last two of the five
    // slots stay empty.
    MergeSessionIntoWindow(window, first, 5);
    EXPECT_EQ(Slots(window), (std::vector<std::string>{"c", "b", "a", "-", "-"}));
    EXPECT_EQ(window.AbilityType(), AbilityType::PINATA_MODE1D_X);
    EXPECT_FLOAT_EQ(window.CurrentAbility(), 2.0f);

    const auto second = MakeSession(AbilityType::PINATA_MODE1D_X,
                                    {Change("d", AnswerState::Success), Change("e", AnswerState::Success),
                                     Change("f", AnswerState::Failed), Change("g", AnswerState::Success)},
                                    4.5f);
    MergeSessionIntoWindow(window, second, 5);
    // Four new answers fill slots 0 to 3 and leave one slot for the old entries, which goes to c,
    // the newest of them. b and a drop out.
    EXPECT_EQ(Slots(window), (std::vector<std::string>{"g", "f", "e", "d", "c"}));
    EXPECT_FLOAT_EQ(window.CurrentAbility(), 4.5f);

    // More answers than slots: only the newest five count, nothing old survives.
    std::vector<ChangeItemRecord> many;
    // Seven answers for five slots: n down to j stay, while h and i are left out although they
    // belong to the newest session.
    for (const char* id : {"h", "i", "j", "k", "l", "m", "n"}) many.push_back(Change(id, AnswerState::Success));
    MergeSessionIntoWindow(window, MakeSession(AbilityType::PINATA_MODE1D_X, std::move(many)), 5);
    EXPECT_EQ(Slots(window), (std::vector<std::string>{"n", "m", "l", "k", "j"}));
}

TEST(ItemWindowMergeTest, OnlyAnswerRecordsCount) {
    ItemWindow window;
    // Read from the end, y is denied, the second a is unanswered, b counts, x is denied and the
    // first a counts, which gives b, a. The later unanswered record of a does not displace its
    // earlier answer.
    const auto session = MakeSession(
        AbilityType::SHELL_MODE2D_XY,
        {Change("a", AnswerState::Success), Change("x", AnswerState::Denied), Change("b", AnswerState::Failed),
         Change("a", AnswerState::Unanswered), Change("y", AnswerState::Denied)});
    MergeSessionIntoWindow(window, session, 5);
    EXPECT_EQ(Slots(window), (std::vector<std::string>{"b", "a", "-", "-", "-"}));
    EXPECT_EQ(window.ChangeItemRecords()[0]->Outcome, AnswerState::Failed);
    // The memento has to travel into the window together with the outcome.
    EXPECT_TRUE(window.ChangeItemRecords()[0]->Memento);
}

TEST(ItemWindowMergeTest, SessionWithoutAnswersKeepsTheOldRecordsAndTakesTheEstimate) {
    ItemWindow window;
    MergeSessionIntoWindow(window, MakeSession(AbilityType::UFO_MODE2D_XZ, {Change("a", AnswerState::Success)}), 5);
    // With no answers to add, a keeps slot 0, but the estimate of 7 still replaces the earlier
    // one.
    MergeSessionIntoWindow(window, MakeSession(AbilityType::UFO_MODE2D_XZ, {}, 7.0f), 5);
    EXPECT_EQ(Slots(window), (std::vector<std::string>{"a", "-", "-", "-", "-"}));
    EXPECT_FLOAT_EQ(window.CurrentAbility(), 7.0f);
}

// A stored window with fewer slots than the window size (edited or written by an older build)
// must not be written past its end.
TEST(ItemWindowMergeTest, ShortStoredWindowIsWidenedFirst) {
    ItemWindow window;
    // Two slots where five are wanted, with old1 in front as the newer one.
    window.ChangeItemRecords({Change("old1", AnswerState::Success), Change("old2", AnswerState::Success)});
    const auto session = MakeSession(AbilityType::PINATA_MODE1D_X,
                                     {Change("a", AnswerState::Success), Change("b", AnswerState::Success),
                                      Change("c", AnswerState::Success), Change("d", AnswerState::Success)});
    MergeSessionIntoWindow(window, session, 5);
    // Four new answers plus one remaining slot: old1 moves from slot 0 to slot 4, and old2 no
    // longer fits.
    EXPECT_EQ(Slots(window), (std::vector<std::string>{"d", "c", "b", "a", "old1"}));
}

}  // namespace
}  // namespace Spatium
