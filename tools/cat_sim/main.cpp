// spatium-cat-sim: judges an item pool by simulated examinees; see --help.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "CatSimOptions.h"
#include "CatSimReport.h"
#include "CatSimulation.h"
#include "GamePools.h"
#include "ItemPoolFile.h"
#include "adaptivity/RandomSource.h"

// Returns 0 after a report or the help text, 2 when the options or the pool are unusable, and 1
// when the simulation or the report throws. Messages about errors go to stderr, so stdout carries
// nothing but the report or the help.
int main(int argc, char** argv) {
    using namespace Spatium::CatSim;
    const std::vector<std::string> args(argv + 1, argv + argc);
    Options options;
    std::vector<ItemData> pool;
    try {
        options = ParseOptions(args);
        if (options.help) {
            std::fputs(UsageText().c_str(), stdout);
            return 0;
        }
        // The order decides what a name means: a game's name wins over a file of the same name, so
        // a file called dart has to be given as ./dart.
        if (options.poolFile.empty()) {
            pool = UniformPool(options.uniformCount, options.discrimination, options.guessing);
        } else if (auto game = GamePool(options.poolFile)) {
            pool = std::move(*game);
        } else {
            pool = ReadPoolFile(options.poolFile);
        }
    } catch (const UsageError& error) {
        std::fprintf(stderr, "spatium-cat-sim: %s\nTry --help.\n", error.what());
        return 2;
    } catch (const PoolError& error) {
        std::fprintf(stderr, "spatium-cat-sim: bad pool: %s\n", error.what());
        return 2;
    }
    try {
        // Tests whether a seed was given, not its value, so a seed of 0 counts.
        const std::uint64_t seed = options.seed ? *options.seed : Tarvex::RandomSource::ClockSeed();
        const SimulationResult result = Simulate(options, pool, seed);
        const std::string report = options.json ? ReportJson(options, result) : ReportText(options, result);
        std::fputs(report.c_str(), stdout);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "spatium-cat-sim: %s\n", error.what());
        return 1;
    }
    return 0;
}
