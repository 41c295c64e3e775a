/*
 * Sends each message either to the installed sink or to stderr, with one mutex guarding both the
 * sink and the output.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>

namespace Engine::Log {
namespace {

std::mutex& SinkMutex() {
    // Built on first use, so it is ready even for logging during static initialisation.
    static std::mutex m;
    return m;
}

Sink& CurrentSink() {
    static Sink sink;
    return sink;
}

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

}  // namespace

bool Enabled() {
#ifdef SPATIUM_DEV_BUILD
    return true;
#else
    return false;
#endif
}

void Write(LogLevel level, std::string_view message) {
    std::lock_guard lock(SinkMutex());
    // An installed sink (a test's) hears every build; the console only development builds.
    if (CurrentSink()) {
        // The lock is held while the sink runs, so a sink must not call Write or SetSink itself.
        CurrentSink()(level, message);
        return;
    }
    if (!Enabled()) return;
    // A string_view need not end in a null character, so the length is passed along.
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()), message.data());
}

void SetSink(Sink sink) {
    std::lock_guard lock(SinkMutex());
    CurrentSink() = std::move(sink);
}

}  // namespace Engine::Log
