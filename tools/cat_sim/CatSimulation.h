#pragma once
// Simulated examinees driving the estimation session the way the game's adaptivity manager does.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "CatSimOptions.h"
#include "ItemPoolFile.h"

namespace Spatium::CatSim {

// The session raised an error while the simulation ran; the message says where.
class SimulationError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct StepStats {
    std::int32_t answers = 0;  // answers given so far, over all sessions
    std::int32_t session = 0;  // 1-based
    double meanEstimate = 0.0;
    double bias = 0.0;
    double rmse = 0.0;
};

struct ItemExposure {
    std::string taskId;
    float difficulty = 0.0f;          // normalised
    std::int64_t administered = 0;    // times chosen, over all examinees
    std::int64_t examinees = 0;       // examinees who were given it at least once
};

struct SimulationResult {
    std::uint64_t seed = 0;
    std::size_t poolSize = 0;
    std::vector<StepStats> steps;
    std::vector<ItemExposure> mostExposed;  // most administered first, at most options.top
};

// Window size, normalisation, criterion and estimator are those of the game.
constexpr std::int32_t WindowSize = 5;

SimulationResult Simulate(const Options& options, const std::vector<ItemData>& pool, std::uint64_t seed);

}  // namespace Spatium::CatSim
