/*
 * Plays simulated examinees through estimation sessions and reduces the outcomes to statistics for
 * each answer position. Simulate loops over runs, sessions and answers, adding to accumulators
 * indexed by the position within the run, and divides by the number of runs at the end. Within a
 * run, the item window and the ability estimate pass from one session to the next, while a new run
 * starts afresh. The random numbers drawn here and the session seeds all stem from the one seed,
 * so the order of the draws is part of the result.
 */
#include "CatSimulation.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "adaptivity/EstimationSession.h"
#include "adaptivity/FisherInformation.h"
#include "adaptivity/FixedItemStage.h"
#include "adaptivity/MLEHillClimbing.h"
#include "adaptivity/RandomSource.h"
#include "adaptivity/SessionEstimate.h"
#include "adaptivity/persistence/ItemWindow.h"

namespace Spatium::CatSim {
namespace {

using Tarvex::AnswerState;

constexpr Tarvex::AbilityType Ability = Tarvex::AbilityType::TEST_ABILITY;

// Built as the adaptivity manager builds a session for a game.
std::unique_ptr<Tarvex::EstimationSession> OpenSession(const std::vector<ItemData>& pool, float initialAbility,
                                                       std::uint64_t seed) {
    auto estimator = std::make_shared<Tarvex::MLEHillClimbing>();
    estimator->ReestimationDivisor(2.0);
    auto session = std::make_unique<Tarvex::EstimationSession>(
        Ability, std::make_shared<Tarvex::FisherInformation>(), estimator, initialAbility, WindowSize);
    session->SetRandomSeed(seed);
    session->NormalizationActive = true;
    // These bounds define the scale on which the true ability is given and errors are measured.
    session->UpperBound = 10;
    session->LowerBound = 1;
    session->SetStagePool({Tarvex::FixedItemStage::Create("pool", pool)});
    return session;
}

// Keeps the upper 53 bits of a 64-bit draw, as many as a double holds exactly, and scales them
// into [0, 1). A draw of 2^63 gives 0.5, and 1 is never reached.
double Uniform01(Tarvex::RandomSource& random) { return static_cast<double>(random.Next() >> 11) * 0x1.0p-53; }

}  // namespace

SimulationResult Simulate(const Options& options, const std::vector<ItemData>& pool, std::uint64_t seed) {
    // One slot per answer position across sessions: 30 answers in 2 sessions make 60.
    const auto totalAnswers = static_cast<std::size_t>(options.answers) * static_cast<std::size_t>(options.sessions);
    std::vector<double> sum(totalAnswers, 0.0);
    std::vector<double> sumSquares(totalAnswers, 0.0);
    struct WholeSums {
        double estimate = 0.0;
        double squares = 0.0;
        double standardError = 0.0;
        std::int64_t covered = 0;
        std::int64_t mle = 0;
        // The single values are kept because a median cannot be derived from a sum. This costs one
        // double per run and answer position.
        std::vector<double> standardErrors;
    };
    std::vector<WholeSums> whole(totalAnswers);
    std::vector<ItemExposure> exposure(pool.size());
    // Holds the last run in which an item was given. It starts at -1 because 0 is a real run.
    std::vector<std::int32_t> seenInRun(pool.size(), -1);

    Tarvex::RandomSource seeds(seed);
    for (std::int32_t run = 0; run < options.runs; ++run) {
        // A run takes one draw for its answers and then one per session. An extra draw from seeds
        // would change everything that follows.
        Tarvex::RandomSource answers(seeds.Next());
        Tarvex::Persistence::ItemWindow window;
        float initialAbility = options.initialAbility;
        // Not reset between sessions, so with 30 answers each the second session begins at slot
        // 30.
        std::size_t step = 0;
        for (std::int32_t s = 0; s < options.sessions; ++s) {
            // Declared outside the try block so that the error message can name the answer.
            std::int32_t answer = 0;
            try {
                const auto session = OpenSession(pool, initialAbility, seeds.Next());
                // The first session has no history and gets a window of default slots; later ones
                // load what the previous session left.
                if (window.ChangeItemRecords().empty()) window.ChangeItemRecords(std::vector<Tarvex::Persistence::ItemWindowSlot>(WindowSize));
                session->LoadItemWindow(window.ChangeItemRecords());
                // Names and difficulties are read from the session instead of the pool argument
                // because the session holds the normalised difficulties. One reading is enough, as
                // each session is opened on the same pool.
                if (run == 0 && s == 0) {
                    for (const auto& item : session->ItemPool()) {
                        auto& entry = exposure[static_cast<std::size_t>(item->PoolIdx())];
                        entry.taskId = item->TaskId();
                        entry.difficulty = item->Difficulty();
                    }
                }
                for (; answer < options.answers; ++answer, ++step) {
                    const Tarvex::ItemPtr item = session->GetNextItem();
                    const double p = Tarvex::FisherInformation::Pi(item->DiscriminatingPower(), item->Difficulty(),
                                                                   item->GuessingProbability(), options.theta);
                    // The draw falls below p with probability p, so p = 0.7 succeeds for draws
                    // from 0 up to 0.7. The true ability enters through p alone, and the session
                    // sees just the outcome.
                    session->AnswerItem(Uniform01(answers) < p ? AnswerState::Success : AnswerState::Failed);
                    const double estimate = session->CurrentAbility;
                    sum[step] += estimate;
                    // Measured from the true ability and not from the mean, so the RMSE includes
                    // the bias.
                    sumSquares[step] += (estimate - options.theta) * (estimate - options.theta);
                    const auto overall = Tarvex::SessionEstimate::FromSession(*session);
                    WholeSums& sums = whole[step];
                    sums.estimate += overall.estimate;
                    sums.squares += (overall.estimate - options.theta) * (overall.estimate - options.theta);
                    sums.standardError += overall.standardError;
                    sums.standardErrors.push_back(overall.standardError);
                    // With a true ability of 5.5, an estimate of 5.0 and an error of 0.4 count as
                    // covered (0.5 <= 0.784), but an error of 0.2 does not (0.5 > 0.392).
                    if (std::abs(overall.estimate - options.theta) <= 1.96 * overall.standardError) ++sums.covered;
                    if (overall.method == Tarvex::SessionEstimate::Method::MLE) ++sums.mle;
                    const auto index = static_cast<std::size_t>(item->PoolIdx());
                    ++exposure[index].administered;
                    // Comparing run numbers counts an examinee once per item without clearing the
                    // array between runs.
                    if (seenInRun[index] != run) {
                        seenInRun[index] = run;
                        ++exposure[index].examinees;
                    }
                }
                // Done after the last answer, so the next session starts from the finished window
                // and final estimate.
                window.AddLatestAnswers(session->ChangeItemRecords, WindowSize);
                window.CurrentAbility(session->CurrentAbility);
                initialAbility = session->CurrentAbility;
            } catch (const std::exception& error) {
                throw SimulationError("the session failed in run " + std::to_string(run + 1) + ", session " +
                                      std::to_string(s + 1) + ", answer " + std::to_string(answer + 1) + ": " +
                                      error.what());
            }
        }
    }

    SimulationResult result;
    result.seed = seed;
    result.poolSize = pool.size();
    const auto runs = static_cast<double>(options.runs);
    for (std::size_t k = 0; k < totalAnswers; ++k) {
        StepStats stats;
        stats.answers = static_cast<std::int32_t>(k + 1);
        // With 30 answers per session, k = 29 is still session 1 and k = 30 is session 2.
        stats.session = static_cast<std::int32_t>(k / static_cast<std::size_t>(options.answers)) + 1;
        stats.meanEstimate = sum[k] / runs;
        stats.bias = stats.meanEstimate - options.theta;
        stats.rmse = std::sqrt(sumSquares[k] / runs);
        stats.whole.meanEstimate = whole[k].estimate / runs;
        stats.whole.bias = stats.whole.meanEstimate - options.theta;
        stats.whole.rmse = std::sqrt(whole[k].squares / runs);
        stats.whole.meanStandardError = whole[k].standardError / runs;
        auto& errors = whole[k].standardErrors;
        // Places just the middle value and leaves the rest unsorted. For an even count this is the
        // upper of the two middle values: index 100 of 200.
        std::nth_element(errors.begin(), errors.begin() + static_cast<std::ptrdiff_t>(errors.size() / 2), errors.end());
        stats.whole.medianStandardError = errors[errors.size() / 2];
        stats.whole.coverage = static_cast<double>(whole[k].covered) / runs;
        stats.whole.mleShare = static_cast<double>(whole[k].mle) / runs;
        result.steps.push_back(stats);
    }
    // Ties stay in pool order. Sorting ends the match between index and PoolIdx, so it has to
    // follow the counting.
    std::stable_sort(exposure.begin(), exposure.end(),
                     [](const ItemExposure& a, const ItemExposure& b) { return a.administered > b.administered; });
    // Limits the list to the pool size when more items are asked for than exist.
    const auto top = std::min(exposure.size(), static_cast<std::size_t>(options.top));
    result.mostExposed.assign(exposure.begin(), exposure.begin() + static_cast<std::ptrdiff_t>(top));
    return result;
}

}  // namespace Spatium::CatSim
