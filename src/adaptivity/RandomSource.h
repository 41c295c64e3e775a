#pragma once
// A small, fast random source for the visiting order of candidates. Seeded from the clock by
// default; a fixed seed makes a session reproducible (tests, simulations).
#include <cstdint>

namespace Tarvex {

class RandomSource {
public:
    explicit RandomSource(std::uint64_t seed) : state(seed) {}

    // A seed from the clock, different for every call even within one clock tick.
    static std::uint64_t ClockSeed();

    std::uint64_t Next() {
        // splitmix64
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }

    // Uniform in [0, bound), bound > 0, without modulo bias.
    std::uint32_t Below(std::uint32_t bound) {
        std::uint64_t product = static_cast<std::uint64_t>(static_cast<std::uint32_t>(Next() >> 32)) * bound;
        auto low = static_cast<std::uint32_t>(product);
        if (low < bound) {
            const std::uint32_t threshold = (0u - bound) % bound;
            while (low < threshold) {
                product = static_cast<std::uint64_t>(static_cast<std::uint32_t>(Next() >> 32)) * bound;
                low = static_cast<std::uint32_t>(product);
            }
        }
        return static_cast<std::uint32_t>(product >> 32);
    }

private:
    std::uint64_t state;
};

}  // namespace Tarvex
