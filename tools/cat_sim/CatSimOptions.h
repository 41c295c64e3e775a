#pragma once
// Command line of spatium-cat-sim.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Spatium::CatSim {

struct Options {
    std::string poolFile;                // --pool FILE
    std::int32_t uniformCount = 0;       // --uniform N
    float discrimination = 12.0f;        // --discrimination A (uniform pool)
    float guessing = 0.0f;               // --guessing C (uniform pool)
    double theta = 5.5;                  // --theta T, true ability on the normalised scale
    float initialAbility = 0.0f;         // --initial A, the first session's starting estimate
    std::int32_t answers = 30;           // --answers N per session
    std::int32_t sessions = 1;           // --sessions K, item window carried from one to the next
    std::int32_t runs = 200;             // --runs R examinees
    std::int32_t top = 10;               // --top N most exposed items
    std::optional<std::uint64_t> seed;   // --seed S; from the clock when absent
    bool json = false;                   // --json
    bool help = false;                   // --help
};

class UsageError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// Raises UsageError with a message that names the bad argument.
Options ParseOptions(const std::vector<std::string>& args);

std::string UsageText();

}  // namespace Spatium::CatSim
