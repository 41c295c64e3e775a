/*
 * Checks how the board grows and the round time shrinks over a fixed-play game. The schedule holds
 * one queue of round counts each for pieces, rings and time; when the number of rounds played
 * equals the front entry, that value takes a step and the entry is used up. The check therefore
 * has to run once for each round, in order.
 */
#include "games/dart/DifficultySchedule.h"

#include <cmath>

#include <gtest/gtest.h>

namespace Spatium {
namespace {

DifficultySchedule Defaults() {
    // Start values for pieces, rings and time, then the time step, then the queues for pieces,
    // rings and time.
    return DifficultySchedule(2, 1, 20, 1, {5, 10, 20, 30, 40}, {20, 50}, {10, 20, 30, 40, 50, 60, 70, 80, 90, 100});
}

// Prepares rounds 1..n the way the game does: the check sees the rounds played so far.
struct Prepared {
    int pieces, rings;
    float maxTime;
};
std::vector<Prepared> PlayRounds(DifficultySchedule& s, int n) {
    std::vector<Prepared> out;
    // Round 1 is prepared with 0 rounds played, so out[0] describes round 1.
    for (int round = 0; round < n; ++round) {
        s.CheckIncreasedDifficulty(round);
        out.push_back({s.pieces, s.rings, s.maxTime});
    }
    return out;
}

TEST(DifficultySchedule, DefaultGrowthOfFixedPlay) {
    DifficultySchedule s = Defaults();
    const auto rounds = PlayRounds(s, 120);
    auto at = [&](int round) { return rounds[static_cast<std::size_t>(round - 1)]; };
    // An entry of 5 takes effect in round 6, when 5 rounds have been played. By round 101 all ten
    // time steps are used: 20 - 10 = 10 s.
    struct Case {
        int round, pieces, rings;
        float maxTime;
    } cases[] = {{1, 2, 1, 20},  {5, 2, 1, 20},  {6, 3, 1, 20},  {10, 3, 1, 20},  {11, 4, 1, 19},
                 {20, 4, 1, 19}, {21, 5, 2, 18}, {31, 6, 2, 17}, {41, 7, 2, 16},  {50, 7, 2, 16},
                 {51, 7, 3, 15}, {91, 7, 3, 11}, {101, 7, 3, 10}, {120, 7, 3, 10}};
    for (const auto& c : cases) {
        EXPECT_EQ(at(c.round).pieces, c.pieces) << "round " << c.round;
        EXPECT_EQ(at(c.round).rings, c.rings) << "round " << c.round;
        EXPECT_FLOAT_EQ(at(c.round).maxTime, c.maxTime) << "round " << c.round;
    }
}

TEST(DifficultySchedule, OnlyEqualRoundCountsCountAndAStaleEntryBlocksItsQueue) {
    // Once 3 is used up, 1 is at the front; later counts start at 4 and cannot equal it, so it
    // stays in the queue.
    DifficultySchedule s(2, 1, 20, 1, {3, 1}, {}, {});
    EXPECT_FALSE(s.CheckIncreasedDifficulty(2));
    EXPECT_TRUE(s.CheckIncreasedDifficulty(3));
    EXPECT_EQ(s.pieces, 3);
    for (int round = 4; round < 50; ++round) EXPECT_FALSE(s.CheckIncreasedDifficulty(round));
    EXPECT_EQ(s.pieces, 3);
    EXPECT_EQ(s.increasePieces.size(), 1u);
}

TEST(DifficultySchedule, RoundTimeNeverDropsBelowTheMinimum) {
    // Four steps of 7 would take 20 s down to -8.
    DifficultySchedule s(2, 1, 20, 7, {}, {}, {1, 2, 3, 4});
    PlayRounds(s, 6);
    EXPECT_FLOAT_EQ(s.maxTime, DifficultySchedule::kMinimumRoundTime);
    EXPECT_FLOAT_EQ(DifficultySchedule(2, 1, 0, 1, {}, {}, {}).maxTime, DifficultySchedule::kMinimumRoundTime);
    // Comparisons with NaN are false, so a NaN time needs to end at the minimum explicitly.
    EXPECT_FLOAT_EQ(ClampRoundTime(std::nanf("")), DifficultySchedule::kMinimumRoundTime);
    EXPECT_FLOAT_EQ(ClampRoundTime(12.5f), 12.5f);
}

}  // namespace
}  // namespace Spatium
