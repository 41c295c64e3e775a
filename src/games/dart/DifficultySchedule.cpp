/*
 * Holds the current piece count, ring count and round time, and changes them as entries at the
 * front of three independent queues match the round count passed in. Callers run the check first
 * and then read the public fields. Round counts should be passed one by one in rising order, since
 * a skipped entry is not caught up later.
 */
#include "games/dart/DifficultySchedule.h"

#include <cmath>
#include <string>

#include "adaptivity/FloatText.h"
#include "engine/core/Log.h"

namespace Spatium {

namespace {
// Takes at most one entry per call. With steps {2, 5}, rounds 0 and 1 take nothing, round 2
// removes the 2 and leaves 5 in front. An entry whose round has gone by stays there and holds back
// those behind it.
bool Due(std::deque<std::int32_t>& queue, std::int32_t round) {
    if (queue.empty() || queue.front() != round) return false;
    queue.pop_front();
    return true;
}
}  // namespace

float ClampRoundTime(float seconds) {
    // NaN fails every comparison, so test for the good case.
    return seconds >= DifficultySchedule::kMinimumRoundTime ? seconds : DifficultySchedule::kMinimumRoundTime;
}

DifficultySchedule::DifficultySchedule(std::int32_t piecesIn, std::int32_t ringsIn, float maxTimeIn,
                                       float timeReductionIn, const std::vector<std::int32_t>& piecesSteps,
                                       const std::vector<std::int32_t>& ringsSteps,
                                       const std::vector<std::int32_t>& timeSteps)
    : pieces(piecesIn),
      rings(ringsIn),
      maxTime(ClampRoundTime(maxTimeIn)),
      timeReduction(timeReductionIn),
      increasePieces(piecesSteps.begin(), piecesSteps.end()),
      increaseRings(ringsSteps.begin(), ringsSteps.end()),
      reduceTime(timeSteps.begin(), timeSteps.end()) {}

bool DifficultySchedule::CheckReduceTime(std::int32_t round, bool log) {
    if (!Due(reduceTime, round)) return false;
    // With a reduction of 1, 20 seconds become 19, while 1.5 would become 0.5 and is held at 1.
    maxTime = ClampRoundTime(maxTime - timeReduction);
    if (log) Engine::Log::Info("reduce time: " + Tarvex::FloatText::Shortest(maxTime));
    return true;
}

bool DifficultySchedule::CheckIncreasedDifficulty(std::int32_t round) {
    bool changed = false;
    if (Due(increaseRings, round)) {
        rings += 1;
        Engine::Log::Info("increase rings: " + std::to_string(rings));
        changed = true;
    }
    if (Due(increasePieces, round)) {
        pieces += 1;
        Engine::Log::Info("increase pieces: " + std::to_string(pieces));
        changed = true;
    }
    // Called whatever happened above, so a time step due in the same round as a ring or piece is
    // still consumed.
    if (CheckReduceTime(round, true)) changed = true;
    return changed;
}

}  // namespace Spatium
