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

// The estimate over all answers of the session so far (SessionEstimate), beside the session's
// own estimate over its window.
struct WholeSessionStats {
    double meanEstimate = 0.0;
    double bias = 0.0;
    double rmse = 0.0;
    double meanStandardError = 0.0;
    // A few examinees whose MLE lies between two far-apart item levels have almost no information
    // there and a huge SE, which the mean shows and the median does not.
    double medianStandardError = 0.0;
    double coverage = 0.0;  // share of examinees whose true ability lies within +-1.96 SE
    double mleShare = 0.0;  // share whose estimate is the MLE (the others get the EAP)
};

struct StepStats {
    std::int32_t answers = 0;  // answers given so far, over all sessions
    std::int32_t session = 0;  // 1-based
    double meanEstimate = 0.0;
    double bias = 0.0;
    double rmse = 0.0;
    WholeSessionStats whole;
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
