#pragma once
// The engine's debug lines. The library has no log of its own: the game side installs a sink that
// forwards to the developer log; without one, lines are dropped.
#include <functional>
#include <string_view>

namespace Tarvex::DebugLog {

using Sink = std::function<void(std::string_view)>;

// Replaces the sink; an empty function drops lines again.
void SetSink(Sink sink);
void Write(std::string_view line);

}  // namespace Tarvex::DebugLog
