// libFuzzer target: any upload body. A body is either refused with 400 and a one-line reason and
// nothing stored, or stored (200) with exactly its own bytes, a repeat is 200 again, and the same
// Guid with one byte more is 409.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "collector/CollectorServer.h"

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace Spatium::Collector;
    const std::string body(reinterpret_cast<const char*>(data), size);
    SessionStore store("sqlite::memory:", 1);
    const auto quiet = [](const std::string&) {};
    const Answer first = HandleUpload(store, body, quiet);
    if (first.status == 400) {
        Check(first.body.find('\n') == std::string::npos && !first.body.empty());
        Check(store.SessionCount() == 0);
        return 0;
    }
    Check(first.status == 200);
    const SessionRow row = ReadSessionBody(body);
    Check(store.Body(row.guid) == body);
    Check(HandleUpload(store, body, quiet).status == 200);
    Check(HandleUpload(store, body + " ", quiet).status == 409);
    Check(store.SessionCount() == 1);
    return 0;
}
