/*
 * Keeps the one sink in a function-local static, built on first use, and passes each line to it.
 */
#include "adaptivity/DebugLog.h"

#include <utility>

namespace Tarvex::DebugLog {
namespace {

Sink& CurrentSink() {
    static Sink sink;
    return sink;
}

}  // namespace

void SetSink(Sink sink) { CurrentSink() = std::move(sink); }

void Write(std::string_view line) {
    if (CurrentSink()) CurrentSink()(line);
}

}  // namespace Tarvex::DebugLog
