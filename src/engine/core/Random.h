#pragma once
// Seedable random numbers: floats with both ends included, integers with the upper end excluded.
#include <cstdint>
#include <random>

namespace Engine {

class Random {
public:
    Random();  // seeded from the clock
    explicit Random(std::uint32_t seed) : engine_(seed) {}

    void InitState(std::uint32_t seed) { engine_.seed(seed); }
    // Uniform in [min, max] (both included); the ends may come in either order.
    float Range(float min, float max);
    // Uniform in [min, max) ; returns min when max <= min.
    int Range(int min, int max);
    // Uniform in [0, 1].
    float value() { return Range(0.0f, 1.0f); }
    std::mt19937& engine() { return engine_; }

    // The game's shared source.
    static Random& Shared();

private:
    std::mt19937 engine_;
};

}  // namespace Engine
