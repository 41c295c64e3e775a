#pragma once
// The board growth of a non-adaptive dart run: after given round counts a ring or a piece is added
// and the round time shrinks. Each step list is a queue of round counts, consumed in order; an
// entry counts only when it equals the number of rounds played so far.
#include <cstdint>
#include <deque>
#include <vector>

namespace Spatium {

class DifficultySchedule {
public:
    // The round time never drops below this, so the timer never runs at zero or negative length.
    static constexpr float kMinimumRoundTime = 1.0f;

    DifficultySchedule() = default;
    DifficultySchedule(std::int32_t pieces, std::int32_t rings, float maxTime, float timeReduction,
                       const std::vector<std::int32_t>& increasePieces, const std::vector<std::int32_t>& increaseRings,
                       const std::vector<std::int32_t>& reduceTime);

    // Applies the rings, pieces and time steps due at this round count; true when any applied.
    bool CheckIncreasedDifficulty(std::int32_t round);
    // The time step alone (the 3D game grows its arena instead of the board).
    bool CheckReduceTime(std::int32_t round, bool log);

    std::int32_t pieces = 2;
    std::int32_t rings = 1;
    float maxTime = 20.0f;
    float timeReduction = 1.0f;
    std::deque<std::int32_t> increasePieces;
    std::deque<std::int32_t> increaseRings;
    std::deque<std::int32_t> reduceTime;
};

// The round time kept at or above the minimum.
float ClampRoundTime(float seconds);

}  // namespace Spatium
