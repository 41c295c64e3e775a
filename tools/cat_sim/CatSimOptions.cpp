/*
 * Turns the argument list into an Options value in a single pass from left to right, and holds the
 * help text. Numeric values go through ParseNumber, which takes a whole finite number or nothing,
 * and ParseCount adds a range on top. Rules that involve more than one flag are checked after the
 * loop, so flags may come in any order, and a repeated flag keeps its last value. Bad input leaves
 * as a UsageError. The defaults live in the header and are repeated in the help text, so the two
 * have to be changed together.
 */
#include "CatSimOptions.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace Spatium::CatSim {
namespace {

// Succeeds only if from_chars consumes the whole text: "5x" stops before the end and is refused,
// and so are " 5" and "+5", because from_chars skips neither blanks nor a plus sign. For an
// unsigned T, "-1" is refused as well.
template <class T>
T ParseNumber(const std::string& flag, const std::string& text) {
    T value{};
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    if (text.empty() || result.ec != std::errc() || result.ptr != end) {
        throw UsageError(flag + ": \"" + text + "\" is not a valid number");
    }
    // from_chars reads "inf" and "nan" as valid floating-point numbers. A NaN would also pass the
    // callers' range checks, since its comparisons are false.
    if constexpr (std::is_floating_point_v<T>) {
        if (!std::isfinite(value)) throw UsageError(flag + ": the number must be finite");
    }
    return value;
}

// Both limits are inclusive. Reading 64 bits first lets 3000000000 get the message about the range
// instead of being called an invalid number, and after the check the narrowing cannot lose
// anything.
std::int32_t ParseCount(const std::string& flag, const std::string& text, std::int32_t low, std::int32_t high) {
    const auto value = ParseNumber<std::int64_t>(flag, text);
    if (value < low || value > high) {
        throw UsageError(flag + ": must be between " + std::to_string(low) + " and " + std::to_string(high));
    }
    return static_cast<std::int32_t>(value);
}

}  // namespace

Options ParseOptions(const std::vector<std::string>& args) {
    Options options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        if (flag == "--help" || flag == "-h") {
            // The loop goes on after this, so a bad argument elsewhere on the line still raises an
            // error.
            options.help = true;
            continue;
        }
        if (flag == "--json") {
            options.json = true;
            continue;
        }
        // From here on a flag needs a value. The name has not been looked up yet, so an unknown
        // flag in last place is reported as missing its value.
        if (i + 1 >= args.size()) throw UsageError(flag == "" ? "empty argument" : flag + ": a value is missing");
        // The next argument is taken whatever it looks like. This is what lets "--theta -1" work,
        // and it also makes "--pool --json" name a file called "--json".
        const std::string& value = args[++i];
        if (flag == "--pool") {
            // An empty name is how the final check recognises that --pool was not given.
            if (value.empty()) throw UsageError("--pool: the file name is empty");
            options.poolFile = value;
        } else if (flag == "--uniform") {
            // The minimum is 1 because 0 stands for "not given" in the final check.
            options.uniformCount = ParseCount(flag, value, 1, 1'000'000);
        } else if (flag == "--discrimination") {
            options.discrimination = static_cast<float>(ParseNumber<double>(flag, value));
            // Tested after the conversion to float, so a tiny value such as 1e-60, which becomes 0
            // there, is refused too.
            if (options.discrimination <= 0.0f) throw UsageError("--discrimination: must be above 0");
        } else if (flag == "--guessing") {
            options.guessing = static_cast<float>(ParseNumber<double>(flag, value));
            if (options.guessing < 0.0f || options.guessing >= 1.0f) throw UsageError("--guessing: must be in [0, 1)");
        } else if (flag == "--theta") {
            options.theta = ParseNumber<double>(flag, value);
        } else if (flag == "--initial") {
            options.initialAbility = static_cast<float>(ParseNumber<double>(flag, value));
        } else if (flag == "--answers") {
            // Answers, sessions and runs start at 1 because the simulation and the reports divide
            // by answers and runs.
            options.answers = ParseCount(flag, value, 1, 100'000);
        } else if (flag == "--sessions") {
            options.sessions = ParseCount(flag, value, 1, 10'000);
        } else if (flag == "--runs") {
            options.runs = ParseCount(flag, value, 1, 10'000'000);
        } else if (flag == "--top") {
            // Zero is allowed and gives an empty exposure list.
            options.top = ParseCount(flag, value, 0, std::numeric_limits<std::int32_t>::max());
        } else if (flag == "--seed") {
            options.seed = ParseNumber<std::uint64_t>(flag, value);
        } else {
            throw UsageError("unknown argument \"" + flag + "\"");
        }
    }
    if (options.help) return options;
    // True when both sources are absent (true == true) and when both are present (false == false),
    // so exactly one passes. Help returns before this and needs no pool.
    if (options.poolFile.empty() == (options.uniformCount == 0)) {
        throw UsageError("give exactly one of --pool FILE and --uniform N");
    }
    return options;
}

std::string UsageText() {
    return R"(spatium-cat-sim: simulate examinees on an item pool with the adaptivity engine

Usage: spatium-cat-sim (--pool FILE | --pool GAME | --uniform N) [options]

Pool:
  --pool FILE            JSON array of items: {"taskId": "...", "difficulty": b,
                         "discriminatingPower": a (default 12), "guessingProbability": c (default 0)}
                         (tools/cat_sim/example_pool.json in the source tree is one)
  --pool dart            the dart game's pool, as the game builds it (2520 boards)
  --pool pinata          the pinata game's pool, as the game builds it (1140 stages)
  --pool shell           the shell game's 3D pool (2436 stages); shell-x, shell-y, shell-z,
                         shell-xy, shell-xz, shell-zy: the pool of one axis set
  --pool submarine       the submarine's checkpoints in a plane (155), submarine3d in space (1197)
  --pool ufo             the UFO game's pool: 60 people of one stage (seed 1), the UFO over
                         the city's middle
  --uniform N            N items with difficulties 1 .. N
  --discrimination A     discrimination of the uniform items (default 12)
  --guessing C           guessing probability of the uniform items (default 0)

Examinees and sessions (as in the game: window 5, difficulties normalised onto 1 .. 10,
Fisher information, maximum-likelihood hill climbing with divisor 2):
  --theta T              true ability on the normalised scale 1 .. 10 (default 5.5)
  --initial A            starting estimate of the first session (default 0, a new player)
  --answers N            answers per session (default 30)
  --sessions K           sessions per examinee; each starts from the item window and the
                         estimate the previous one left (default 1)
  --runs R               number of examinees (default 200)
  --seed S               seed of the answers and of the visiting order (default: from the clock)

Output, per answer: the session's own estimate over its window (mean, bias, RMSE) and the
estimate over all answers of the session so far (MLE under the three-parameter model, or the
EAP when no finite MLE exists): mean, bias, RMSE, mean and median standard error, coverage
(share of examinees within +-1.96 SE of the true ability) and the share that got the MLE.
  --top N                number of most exposed items to list (default 10)
  --json                 machine-readable output
  --help                 this text

Exit codes: 0 done, 1 the session failed during the simulation, 2 bad arguments or pool file.
)";
}

}  // namespace Spatium::CatSim
