/*
 * Draws uniform numbers from one Mersenne Twister; both Range overloads advance the same state, so
 * the order of calls decides a seeded sequence.
 */
#include "engine/core/Random.h"

#include <chrono>

namespace Engine {

Random::Random()
    : engine_(static_cast<std::uint32_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count())) {}

float Random::Range(float min, float max) {
    // 24 random bits over [0, 2^24] inclusive give every float step of [0, 1] including both ends.
    constexpr std::uint32_t kSteps = 1u << 24;
    std::uniform_int_distribution<std::uint32_t> dist(0, kSteps);
    const float t = static_cast<float>(dist(engine_)) / static_cast<float>(kSteps);
    // Swapped ends work too: Range(5, 2) with t = 0.5 gives 3.5.
    return min + (max - min) * t;
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // This distribution includes both ends, hence max - 1.
    std::uniform_int_distribution<int> dist(min, max - 1);
    return dist(engine_);
}

Random& Random::Shared() {
    static Random shared;
    return shared;
}

}  // namespace Engine
