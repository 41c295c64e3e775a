// How long saving and reading a profile takes as its results grow: every finished game saves the
// whole profile on the main thread, so this is a frame the player may feel.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>

#include "core/persistence/Profile.h"
#include "core/persistence/SaveFileWrapper.h"

namespace {

using namespace Spatium;
namespace fs = std::filesystem;

Profile ProfileWithResults(int perGame) {
    Profile profile;
    profile.profileName = "Bench";
    profile.profileId = "0f8fad5b-d9cb-469f-a165-70867728950e";
    for (int i = 0; i < perGame; ++i) {
        SubmarineGameRunData sub;
        sub.SetValues(30.0f + static_cast<float>(i) * 0.1f, i % 3, 2.5f);
        GM2RunData dart;
        dart.SetValues(i % 40, 40, i % 5);
        PinataRunData pinata;
        pinata.SetValues(i % 10, 10, 100 * (i % 10));
        ShellGameRunData shell;
        shell.SetValues(static_cast<float>(i));
        UfoRunData ufo;
        ufo.SetValues(i % 30, i % 4, 1000 + i);
        for (const BaseRunData* r : std::initializer_list<const BaseRunData*>{&sub, &dart, &pinata, &shell, &ufo}) {
            profile.AddResult(*r);
        }
    }
    return profile;
}

fs::path BenchFolder() {
    const fs::path folder = fs::temp_directory_path() / ("spatium-bench-" + std::to_string(std::random_device{}()));
    fs::create_directories(folder);
    return folder;
}

// Serialise, wrap and replace the file atomically (with its flush to disk).
void BM_SaveProfile(benchmark::State& state) {
    const Profile profile = ProfileWithResults(static_cast<int>(state.range(0)));
    const fs::path folder = BenchFolder();
    const fs::path file = folder / profile.GetFileName();
    for (auto _ : state) SaveFileWrapper::Write(file, profile.ToJson().dump());
    state.counters["bytes"] = static_cast<double>(fs::file_size(file));
    fs::remove_all(folder);
}
BENCHMARK(BM_SaveProfile)->Arg(10)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond);

// Read, unwrap, parse and fill a profile, as start-up does for every profile file.
void BM_LoadProfile(benchmark::State& state) {
    const Profile profile = ProfileWithResults(static_cast<int>(state.range(0)));
    const fs::path folder = BenchFolder();
    const fs::path file = folder / profile.GetFileName();
    SaveFileWrapper::Write(file, profile.ToJson().dump());
    for (auto _ : state) {
        Profile read;
        read.ReadJson(RunDataJson::Json::parse(SaveFileWrapper::Read(file)));
        benchmark::DoNotOptimize(read);
    }
    fs::remove_all(folder);
}
BENCHMARK(BM_LoadProfile)->Arg(10)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
