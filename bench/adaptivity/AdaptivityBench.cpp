// Speed of the adaptivity engine's hot paths. The "allocs" counter is the number of heap
// allocations per iteration, counted by the replaced global operator new.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "AllocationCounter.h"
#include "adaptivity/EstimationSession.h"
#include "adaptivity/FisherInformation.h"
#include "adaptivity/FixedItemStage.h"
#include "adaptivity/MLEHillClimbing.h"

namespace {

using namespace Tarvex;

// Difficulties are the whole numbers 0 to count - 1, so no two items tie; discrimination is 12 and
// guessing 0 throughout. DartLikeStage is the counterpart with many ties and a guessing
// probability that varies.
std::shared_ptr<FixedItemStage> UniformStage(std::int64_t count) {
    std::vector<FixedItemStage::ItemData> itemData;
    for (std::int64_t i = 0; i < count; ++i) itemData.push_back({"t" + std::to_string(i), static_cast<float>(i), 12.0f, 0.0f});
    return FixedItemStage::Create("bench", itemData);
}

// Shared setup of the session benchmarks. The fixed seed makes the session's random choices repeat
// from run to run, so timings stay comparable. The last constructor argument, 5, is the answer
// window that AnsweredSession fills.
std::unique_ptr<EstimationSession> NewSession() {
    auto estimator = std::make_shared<MLEHillClimbing>();
    estimator->ReestimationDivisor(2.0);
    auto session = std::make_unique<EstimationSession>(AbilityType::TEST_ABILITY, std::make_shared<FisherInformation>(),
                                                       estimator, 0.0f, 5);
    session->SetRandomSeed(1);
    session->NormalizationActive = true;
    session->UpperBound = 10;
    session->LowerBound = 1;
    return session;
}

// Read `before` directly ahead of the timed loop and call this directly after it, or setup and
// reporting work is counted too. kAvgIterations divides the difference by the iteration count:
// 3000 allocations over 1000 iterations show as 3.
void SetAllocationCounter(benchmark::State& state, std::int64_t before) {
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(AdaptivityBench::AllocationCount() - before),
                                                  benchmark::Counter::kAvgIterations);
}

// Dart-like items: difficulties from pieces, rings and position with many equal values, guessing
// probability 1 / (pieces * rings), one discrimination for all.
std::shared_ptr<FixedItemStage> DartLikeStage(std::int64_t count) {
    std::vector<FixedItemStage::ItemData> itemData;
    for (std::int64_t i = 0; i < count; ++i) {
        // The three values count like digits: pieces 2 to 8 change fastest, then rings 1 to 4,
        // then position 0 to 8, so the pattern repeats after 7 * 4 * 9 = 252 items. Item 30 has 4
        // pieces, 1 ring and position 1, which gives difficulty 4 - 0.5 = 3.5 and guessing
        // probability 1/4.
        const auto pieces = static_cast<float>(2 + i % 7);
        const auto rings = static_cast<float>(1 + (i / 7) % 4);
        const auto position = static_cast<float>((i / 28) % 9);
        const float difficulty = pieces * std::pow(rings, 1.2f) - 0.5f * position;
        itemData.push_back({"t" + std::to_string(i), difficulty, 12.0f, 1.0f / (pieces * rings)});
    }
    return FixedItemStage::Create("bench", itemData);
}

// A full window of five mixed answers, then the choice among all remaining candidates.
std::unique_ptr<EstimationSession> AnsweredSession(std::shared_ptr<FixedItemStage> stage) {
    auto session = NewSession();
    session->SetStagePool({std::move(stage)});
    for (int i = 0; i < 5; ++i) {
        session->GetNextItem();
        // Rounds 0, 2 and 4 fail, rounds 1 and 3 succeed, so the window holds both outcomes. The
        // answer belongs to the item chosen just before it, so the two calls must stay in this
        // order.
        session->AnswerItem(i % 2 ? AnswerState::Success : AnswerState::Failed);
    }
    session->GetNextItem();  // sizes the reused scratch
    return session;
}

// Expects a session that has already made a choice after its last answer; otherwise the first
// sizing of the scratch would show up in "allocs". Nothing is answered inside the loop, so no
// iteration adds to the five answers.
void RunGetNextItem(benchmark::State& state, EstimationSession& session) {
    const std::int64_t before = AdaptivityBench::AllocationCount();
    for (auto _ : state) benchmark::DoNotOptimize(session.GetNextItem());
    SetAllocationCounter(state, before);
    state.counters["candidates"] = static_cast<double>(session.UnansweredItems().size());
}

void BM_GetNextItem(benchmark::State& state) {
    auto session = AnsweredSession(UniformStage(state.range(0)));
    RunGetNextItem(state, *session);
}
BENCHMARK(BM_GetNextItem)->Arg(150)->Arg(2520)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_GetNextItemDartLike(benchmark::State& state) {
    auto session = AnsweredSession(DartLikeStage(state.range(0)));
    RunGetNextItem(state, *session);
}
// Same sizes as BM_GetNextItem, so the two sets of rows can be compared directly for the cost of
// ties and guessing.
BENCHMARK(BM_GetNextItemDartLike)->Arg(150)->Arg(2520)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The same choice with every cache emptied before each call (a game frame runs other code in
// between): a buffer larger than the last-level cache is read outside the timing.
void BM_GetNextItemColdCache(benchmark::State& state) {
    auto session = AnsweredSession(UniformStage(state.range(0)));
    // 64 MiB divided by 8 bytes is 8,388,608 elements. Filling them with 1 also touches the memory
    // once before the loop.
    std::vector<std::uint64_t> evict(std::size_t{64} << 20 >> 3, 1);
    std::uint64_t sink = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // A step of 8 elements is 64 bytes, the usual cache line, so one access per line is
        // enough. The sum goes to DoNotOptimize, which keeps the compiler from dropping the loop.
        for (std::size_t i = 0; i < evict.size(); i += 8) sink += evict[i]++;
        benchmark::DoNotOptimize(sink);
        state.ResumeTiming();
        benchmark::DoNotOptimize(session->GetNextItem());
    }
    state.counters["candidates"] = static_cast<double>(session->UnansweredItems().size());
}
// The iteration count is fixed because the library would otherwise choose it from the measured
// time alone, and the untimed sweep over 64 MiB would then be repeated far too often.
BENCHMARK(BM_GetNextItemColdCache)->Arg(150)->Arg(2520)->Arg(10000)->Iterations(300)->Unit(benchmark::kMicrosecond);

void BM_EstimateAbility(benchmark::State& state) {
    MLEHillClimbing estimator;
    estimator.SetDifficultyBounds(1, 10);
    ItemList answers;
    // Paired by index with `outcomes`: 3.0, 5.0 and 4.2 are solved, 7.0 and 6.1 failed, so the
    // answers switch between 5.0 and 6.1, well inside the bounds 1 to 10.
    const float difficulties[] = {3.0f, 7.0f, 5.0f, 4.2f, 6.1f};
    const AnswerState outcomes[] = {AnswerState::Success, AnswerState::Failed, AnswerState::Success,
                                    AnswerState::Success, AnswerState::Failed};
    for (int i = 0; i < 5; ++i) {
        auto item = std::make_shared<AdaptivityItem>();
        item->Difficulty(difficulties[i]);
        item->DiscriminatingPower(12.0f);
        item->Outcome(outcomes[i]);
        answers.push_back(item);
    }
    const std::int64_t before = AdaptivityBench::AllocationCount();
    for (auto _ : state) benchmark::DoNotOptimize(estimator.EstimateAbility(answers, 5.0));
    SetAllocationCounter(state, before);
}
BENCHMARK(BM_EstimateAbility)->Unit(benchmark::kMicrosecond);

void BM_SetStagePool(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        // SetStagePool takes the stages by move, so each iteration needs a fresh session and fresh
        // stages. They are built with the clock stopped.
        auto session = NewSession();
        StageList stages = {UniformStage(state.range(0))};
        state.ResumeTiming();
        session->SetStagePool(std::move(stages));
        benchmark::DoNotOptimize(session->ItemPool().data());
        state.PauseTiming();
        // Destroyed while the clock is stopped, so that freeing the pool does not count as part of
        // setting it.
        session.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SetStagePool)->Arg(2520)->Unit(benchmark::kMicrosecond);

// A whole session: build the pool, then 50 rounds of choice and answer by a player of ability 6.
void BM_WholeSession(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        StageList stages = {UniformStage(state.range(0))};
        // Seeded anew in each iteration, so every simulated session draws the same sequence of
        // random numbers.
        RandomSource answers(3);
        state.ResumeTiming();
        auto session = NewSession();
        session->SetStagePool(std::move(stages));
        for (int round = 0; round < 50; ++round) {
            const ItemPtr item = session->GetNextItem();
            // 12 and 0 repeat the discrimination and guessing values that UniformStage gives its
            // items; change them together.
            const double p = FisherInformation::Pi(12, item->Difficulty(), 0, 6.0);
            // Dropping 11 bits leaves 53, which a double holds exactly; scaling by 2^-53 gives a
            // number from 0 up to but excluding 1. A draw of 2^63 becomes 0.5. With `u < p`, a
            // probability of 0 cannot succeed and a probability of 1 cannot fail.
            const double u = static_cast<double>(answers.Next() >> 11) * 0x1.0p-53;
            session->AnswerItem(u < p ? AnswerState::Success : AnswerState::Failed);
        }
        benchmark::DoNotOptimize(session->CurrentAbility);
        state.PauseTiming();
        session.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_WholeSession)->Arg(2520)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
