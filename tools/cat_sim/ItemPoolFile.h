#pragma once
// Item pools for the simulator: read from a JSON file or made evenly spaced.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "adaptivity/FixedItemStage.h"

namespace Spatium::CatSim {

using ItemData = Tarvex::FixedItemStage::ItemData;

// A pool file that cannot be used; the message names the file and the problem.
class PoolError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A JSON array of objects with "taskId" (non-empty, unique) and "difficulty", and optionally
// "discriminatingPower" (default 12) and "guessingProbability" (default 0, below 1).
std::vector<ItemData> ParsePool(std::string_view text, const std::string& source);
std::vector<ItemData> ReadPoolFile(const std::string& path);

// count items with raw difficulties 1, 2, ..., count, so that they lie evenly on 1 to 10 once
// normalised; task ids "u0", "u1", ...
std::vector<ItemData> UniformPool(std::int32_t count, float discrimination, float guessing);

}  // namespace Spatium::CatSim
