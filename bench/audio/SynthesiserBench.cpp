// Cost of the sonification synthesiser per device buffer (1024 stereo frames at 48 kHz): time per
// frame, share of one core (time per buffer over the buffer's playing time) and the allocations
// made while rendering, which must be 0.
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <vector>

#include <benchmark/benchmark.h>

#include "audio/SharpDataManager.h"

namespace {

std::atomic<bool> countAllocations{false};
std::atomic<std::uint64_t> allocations{0};

}  // namespace

void* operator new(std::size_t size) {
    if (countAllocations.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

constexpr int kFrames = 1024;
constexpr int kChannels = 2;
constexpr double kRate = 48000.0;

// Deltas before the synthesiser's factors (0.1, -0.5, -0.5).
void Render(benchmark::State& state, double deltaX, double deltaY, double deltaZ, bool frameSkipper, std::uint64_t clock) {
    Spatium::SonificationSceneSettings settings;
    settings.useDeltasInsteadOfPositions = true;
    settings.frameSkipper = frameSkipper;
    Spatium::SharpDataManager synth(kRate, settings);
    synth.SetDeltas(deltaX, deltaY, deltaZ);
    synth.SendVolume(0.9f);
    synth.SetAudioClockFrames(clock);
    synth.LateUpdate();
    std::vector<float> buffer(kFrames * kChannels);

    allocations = 0;
    countAllocations = true;
    for (auto _ : state) {
        synth.Render(buffer.data(), kFrames, kChannels);
        benchmark::DoNotOptimize(buffer.data());
        benchmark::ClobberMemory();
    }
    countAllocations = false;

    const double buffers = static_cast<double>(state.iterations());
    state.counters["ns_per_frame"] = benchmark::Counter(buffers * kFrames, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    // Work time over playing time, in percent: the share of one core the audio thread needs. (The
    // benchmark library prints this inverted rate with an "s" after it; the number is the percent.)
    state.counters["core_share_pct"] = benchmark::Counter(buffers * kFrames / kRate / 100.0, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocations"] = static_cast<double>(allocations.load());
}

constexpr std::uint64_t kTenHours = std::uint64_t{36000} * 48000;

void BM_AtRest(benchmark::State& s) { Render(s, 0, 0, 0, s.range(0) != 0, 0); }
void BM_GlideUp(benchmark::State& s) { Render(s, 1, 0, 0, s.range(0) != 0, 0); }
void BM_GlideDown(benchmark::State& s) { Render(s, -1, 0, 0, s.range(0) != 0, 0); }
void BM_Rough(benchmark::State& s) { Render(s, 0, -1, 0, s.range(0) != 0, 0); }    // dy = 0.5
void BM_Beating(benchmark::State& s) { Render(s, 0, 1, 0, s.range(0) != 0, 0); }   // dy = -0.5
void BM_Nearer(benchmark::State& s) { Render(s, 0, 0, -1, s.range(0) != 0, 0); }   // dz = 0.5
void BM_Farther(benchmark::State& s) { Render(s, 0, 0, 1, s.range(0) != 0, 0); }   // dz = -0.5
void BM_AllAxes(benchmark::State& s) { Render(s, 1, -1, 1, s.range(0) != 0, 0); }
void BM_AllAxesTenHoursIn(benchmark::State& s) { Render(s, 1, -1, 1, s.range(0) != 0, kTenHours); }

}  // namespace

// Argument: frameSkipper off (0) or on (1).
BENCHMARK(BM_AtRest)->Arg(0)->Arg(1);
BENCHMARK(BM_GlideUp)->Arg(0)->Arg(1);
BENCHMARK(BM_GlideDown)->Arg(0)->Arg(1);
BENCHMARK(BM_Rough)->Arg(0)->Arg(1);
BENCHMARK(BM_Beating)->Arg(0)->Arg(1);
BENCHMARK(BM_Nearer)->Arg(0)->Arg(1);
BENCHMARK(BM_Farther)->Arg(0)->Arg(1);
BENCHMARK(BM_AllAxes)->Arg(0)->Arg(1);
BENCHMARK(BM_AllAxesTenHoursIn)->Arg(0)->Arg(1);

BENCHMARK_MAIN();
