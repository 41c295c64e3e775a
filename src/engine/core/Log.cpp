#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>

namespace Engine::Log {
namespace {

std::mutex& SinkMutex() {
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
    if (!Enabled()) return;
    std::lock_guard lock(SinkMutex());
    if (CurrentSink()) {
        CurrentSink()(level, message);
        return;
    }
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()), message.data());
}

void SetSink(Sink sink) {
    std::lock_guard lock(SinkMutex());
    CurrentSink() = std::move(sink);
}

}  // namespace Engine::Log
