/*
 * Tests the adaptive test simulator from the inside out: option parsing, pool parsing, the
 * simulation itself and finally the built command-line tool. The simulation tests use fixed seeds,
 * so their statistical limits give the same verdict on each run of the same build. The tool test
 * goes through a shell and judges exit codes and captured output, which needs a POSIX system.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <string>
#include <vector>

#include "CatSimOptions.h"
#include "CatSimulation.h"
#include "ItemPoolFile.h"

using namespace Spatium::CatSim;

TEST(CatSimOptions, BadArgumentsAreRefused) {
    // The cases cover a missing pool source, two sources at once, a missing value, zero and
    // negative counts, trailing characters, a theta that is not a number, a guessing probability
    // of 1, a negative seed and an unknown option.
    const std::vector<std::vector<std::string>> bad = {
        {},
        {"--uniform", "10", "--pool", "p.json"},
        {"--uniform"},
        {"--uniform", "0"},
        {"--uniform", "12x"},
        {"--uniform", "10", "--runs", "-3"},
        {"--uniform", "10", "--theta", "nan"},
        {"--uniform", "10", "--guessing", "1"},
        {"--uniform", "10", "--seed", "-1"},
        {"--uniform", "10", "--frobnicate", "1"},
    };
    for (const auto& args : bad) {
        // The empty argument list needs its own label, because back() on an empty vector is
        // undefined.
        EXPECT_THROW(ParseOptions(args), UsageError) << (args.empty() ? "(none)" : args.back());
    }
    const Options options = ParseOptions({"--uniform", "50", "--theta", "3.25", "--seed", "9", "--sessions", "2", "--json"});
    EXPECT_EQ(options.uniformCount, 50);
    EXPECT_EQ(options.theta, 3.25);
    EXPECT_EQ(options.seed, 9u);
    EXPECT_EQ(options.sessions, 2);
    EXPECT_TRUE(options.json);
    EXPECT_TRUE(ParseOptions({"--help"}).help);
}

TEST(CatSimPool, MalformedPoolsAreRefused) {
    // Besides broken structure and missing fields, the list has a difficulty of 1e40, which is
    // beyond the range of a float (about 3.4e38), and a task id used twice.
    for (const char* text : {"", "{}", "[]", "[1]", R"([{"difficulty":1}])", R"([{"taskId":"","difficulty":1}])",
                             R"([{"taskId":"a"}])", R"([{"taskId":"a","difficulty":"hard"}])",
                             R"([{"taskId":"a","difficulty":1e40}])",
                             R"([{"taskId":"a","difficulty":1},{"taskId":"a","difficulty":2}])",
                             R"([{"taskId":"a","difficulty":1,"guessingProbability":1}])"}) {
        EXPECT_THROW(ParsePool(text, "pool.json"), PoolError) << text;
    }
    const auto pool = ParsePool(R"([{"taskId":"a","difficulty":2.5},
                                    {"taskId":"b","difficulty":4,"discriminatingPower":1.5,"guessingProbability":0.25}])",
                                "pool.json");
    ASSERT_EQ(pool.size(), 2u);
    // Item "a" leaves its discriminating power out and gets 12.
    EXPECT_EQ(pool[0].discriminatingPower, 12.0f);
    EXPECT_EQ(pool[1].guessingProbability, 0.25f);
}

TEST(CatSimulation, ReproducibleAndConvergingWithCarriedWindows) {
    Options options;
    options.uniformCount = 60;
    options.theta = 3.0;
    options.answers = 12;
    options.sessions = 2;
    options.runs = 40;
    const auto pool = UniformPool(options.uniformCount, 12.0f, 0.0f);
    const SimulationResult result = Simulate(options, pool, 5);
    // Two sessions of 12 answers give 24 steps; each step's figures are taken over the 40 runs.
    ASSERT_EQ(result.steps.size(), 24u);
    // A new player starts at 0, solves the easiest item and jumps half way to 10.
    EXPECT_EQ(result.steps[0].meanEstimate, 5.0);
    // Step 11 is the last answer of the first session, step 12 the first of the second.
    EXPECT_LT(std::abs(result.steps[11].bias), 0.5);
    // The second session starts from the first one's window and estimate, not from 0.
    EXPECT_EQ(result.steps[12].session, 2);
    EXPECT_LT(result.steps[12].rmse, 1.0);

    std::int64_t administered = 0;
    for (const auto& item : result.mostExposed) administered += item.administered;
    EXPECT_EQ(result.mostExposed.size(), 10u);
    // The 40 runs give 24 * 40 = 960 answers in total. The list holds only ten of the 60 items, so
    // its sum may stay below that.
    EXPECT_LE(administered, 24 * 40);
    // The list is sorted with the most used item first.
    EXPECT_GE(result.mostExposed[0].administered, result.mostExposed[9].administered);

    // Same options, pool and seed: the results must be identical, so the means are compared
    // exactly.
    const SimulationResult again = Simulate(options, pool, 5);
    EXPECT_EQ(again.steps[23].meanEstimate, result.steps[23].meanEstimate);
    EXPECT_EQ(again.mostExposed[0].taskId, result.mostExposed[0].taskId);
}

TEST(CatSimulation, TheWholeSessionEstimateSharpensWithAnswersWhileTheWindowOneDoesNot) {
    // Evenly spaced items of moderate discrimination: the setting in which the normal-theory SE
    // should hold, so its coverage must come out near 95 %.
    Options options;
    options.uniformCount = 200;
    options.theta = 6.0;
    options.answers = 30;
    options.runs = 200;
    const SimulationResult result = Simulate(options, UniformPool(options.uniformCount, 4.0f, 0.0f), 5);
    // Indices count from 0: these are the figures after the fifth and the thirtieth answer.
    const StepStats& early = result.steps[4];
    const StepStats& late = result.steps[29];
    EXPECT_LT(late.whole.rmse, 0.5 * early.whole.rmse);
    EXPECT_LT(late.whole.rmse, 0.5 * late.rmse);  // the window of five keeps the session's own error
    EXPECT_LT(late.whole.meanStandardError, early.whole.meanStandardError);
    // The reported standard error must match the error actually observed to within 30 %.
    EXPECT_NEAR(late.whole.meanStandardError, late.whole.rmse, 0.3 * late.whole.rmse);
    EXPECT_GE(late.whole.coverage, 0.85);  // a wrong SE by a factor 1.5 either way falls outside
    EXPECT_LE(late.whole.coverage, 0.99);
    // After 30 answers each run has both solved and failed items, so a finite maximum exists in
    // all of them.
    EXPECT_EQ(late.whole.mleShare, 1.0);
    // The first answer is all solved or all failed: no finite MLE, every examinee gets the EAP.
    EXPECT_EQ(result.steps[0].whole.mleShare, 0.0);
}

TEST(CatSimulation, AnExhaustedPoolIsReportedWithItsPlace) {
    Options options;
    options.theta = 40.0;  // solves everything; two solved items fill the pool's candidates
    options.answers = 5;
    options.runs = 1;
    try {
        Simulate(options, UniformPool(2, 12.0f, 0.0f), 1);
        // Reached only if nothing was thrown. The expected message counts from 1: answers 1 and 2
        // use up both items, and answer 3 finds none.
        FAIL();
    } catch (const SimulationError& error) {
        EXPECT_NE(std::string(error.what()).find("run 1, session 1, answer 3"), std::string::npos) << error.what();
    }
}

TEST(CatSimTool, ExitCodes) {
    const std::string tool = std::string(SPATIUM_BINARY_DIR) + "/tools/cat_sim/spatium-cat-sim";
    // The process id in the folder name keeps test processes running at the same time apart.
    const auto folder = std::filesystem::temp_directory_path() / ("cat_sim_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const auto badPool = folder / "bad.json";
    // The JSON breaks off in the middle of an item, so the file can be read but not parsed.
    std::ofstream(badPool) << R"([{"taskId":"a","difficulty":)";
    auto run = [&](const std::string& args) {
        // system() returns a wait status, not the exit code, so it has to be unpacked. A tool
        // ended by a signal gives -1, which matches none of the expected codes. Each run
        // overwrites out.txt, so its output must be read before the next one.
        const int status = std::system((tool + " " + args + " > " + (folder / "out.txt").string() + " 2>&1").c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    EXPECT_EQ(run("--help"), 0);
    EXPECT_EQ(run("--uniform 20 --runs 3 --answers 4 --seed 2 --json"), 0);
    std::ifstream out(folder / "out.txt");
    const std::string json((std::istreambuf_iterator<char>(out)), std::istreambuf_iterator<char>());
    EXPECT_NE(json.find("\"seed\": 2"), std::string::npos) << json;
    EXPECT_NE(json.find("\"wholeSession\""), std::string::npos) << json;
    EXPECT_EQ(run("--pool " + std::string(SPATIUM_SOURCE_DIR) + "/tools/cat_sim/example_pool.json --runs 5 --answers 6"), 0);
    EXPECT_EQ(run("--pool pinata --runs 3 --answers 5 --json"), 0);
    std::ifstream pinata(folder / "out.txt");
    const std::string pinataJson((std::istreambuf_iterator<char>(pinata)), std::istreambuf_iterator<char>());
    EXPECT_NE(pinataJson.find("\"poolSize\": 1140"), std::string::npos) << pinataJson.substr(0, 200);
    // Bad usage and unusable pool files exit with 2; a simulation that runs out of items exits
    // with 1.
    EXPECT_EQ(run("--uniform 20 --runs zero"), 2);
    EXPECT_EQ(run("--pool " + badPool.string()), 2);
    EXPECT_EQ(run("--pool " + (folder / "missing.json").string()), 2);
    EXPECT_EQ(run("--uniform 2 --theta 40 --answers 5"), 1);
    std::filesystem::remove_all(folder);
}
