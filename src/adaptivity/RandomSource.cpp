#include "adaptivity/RandomSource.h"

#include <atomic>
#include <chrono>

namespace Tarvex {

std::uint64_t RandomSource::ClockSeed() {
    static std::atomic<std::uint64_t> counter{0};
    const auto now = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    const auto wall = static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    // Mixing in a counter keeps two sessions made in the same clock tick apart.
    RandomSource mix(now ^ (wall << 1) ^ (counter.fetch_add(1) * 0xD1B54A32D192ED03ULL));
    return mix.Next();
}

}  // namespace Tarvex
