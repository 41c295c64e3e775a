// libFuzzer target for everything that reads a save file from disk: the wrapper, then the JSON
// readers of profiles and settings. Besides crashes it checks that what a reader accepts is
// written back in a form the same reader accepts again with the same result, since a profile
// that cannot be read back after its next save is a lost profile.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/persistence/GameSettings.h"
#include "core/persistence/Profile.h"
#include "core/persistence/SaveFileWrapper.h"
#include "engine/core/Log.h"

namespace {

using namespace Spatium;
using Json = RunDataJson::Json;

void Check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "property broken: %s\n", what);
        std::abort();
    }
}

template <class Record>
void ReadAndRoundTrip(std::string_view text) {
    Json json;
    try {
        json = Json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception&) {
        return;
    }
    Record record;
    try {
        record.ReadJson(json);
    } catch (const std::invalid_argument&) {
        return;
    }
    const std::string written = record.ToJson().dump();
    Record again;
    try {
        again.ReadJson(Json::parse(written));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "cannot read back %s: %s\n", written.c_str(), e.what());
        std::abort();
    }
    Check(again.ToJson().dump() == written, "a second round trip changed the record");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        Engine::Log::SetSink([](Engine::LogLevel, std::string_view) {});
        return true;
    }();
    (void)quiet;
    if (size == 0) return 0;
    // The first byte picks the reader; the rest is the file (or, for 2 and 3, the JSON text
    // directly, so the fuzzer need not rediscover the wrapper to reach the JSON readers).
    const std::uint8_t mode = data[0] % 4;
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    std::string text;
    if (mode <= 1) {
        try {
            text = SaveFileWrapper::Unwrap(bytes);
        } catch (const std::invalid_argument&) {
            return 0;
        }
        Check(SaveFileWrapper::Unwrap(SaveFileWrapper::Wrap(text)) == text, "wrap and unwrap disagree");
    } else {
        text.assign(bytes);
    }
    if (mode % 2 == 0) {
        ReadAndRoundTrip<Profile>(text);
    } else {
        ReadAndRoundTrip<GameSettings>(text);
    }
    return 0;
}
