#pragma once
// The developer log. Active only in development builds; release builds drop every message unless
// a sink is installed, which only tests do to see what was logged.
#include <functional>
#include <string>
#include <string_view>

namespace Engine {

enum class LogLevel { Info, Warning, Error };

namespace Log {

void Write(LogLevel level, std::string_view message);
inline void Info(std::string_view message) { Write(LogLevel::Info, message); }
inline void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
inline void Error(std::string_view message) { Write(LogLevel::Error, message); }

// Replaces the output (stderr by default); an empty function restores it.
using Sink = std::function<void(LogLevel, std::string_view)>;
void SetSink(Sink sink);

// True in development builds.
bool Enabled();

}  // namespace Log
}  // namespace Engine
