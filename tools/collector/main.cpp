// spatium-collector: collects the sessions Spatium uploads, and exports them; see --help.
#include <csignal>
#include <cstdio>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "CollectorOptions.h"
#include "collector/CollectorServer.h"

namespace {

// A signal handler receives only the signal number, so it reaches the server through this pointer.
// It stays null until Bind has succeeded.
Spatium::Collector::CollectorServer* g_server = nullptr;

void StopOnSignal(int) {
    if (g_server) g_server->Stop();
}

// A database address with a password must not reach the log.
std::string Redacted(const std::string& url) {
    const auto scheme = url.find("://");
    const auto at = url.find('@');
    if (scheme == std::string::npos || at == std::string::npos || at < scheme) return url;
    return url.substr(0, scheme + 3) + "***" + url.substr(at);
}

}  // namespace

int main(int argc, char** argv) {
    using namespace Spatium;
    CollectorTool::Options options;
    try {
        options = CollectorTool::ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const CollectorTool::UsageError& e) {
        std::fprintf(stderr, "spatium-collector: %s\nTry --help.\n", e.what());
        return 2;
    }
    // Answered before the store is constructed, so asking for help needs no database.
    if (options.help) {
        std::fputs(CollectorTool::UsageText().c_str(), stdout);
        return 0;
    }
    try {
        Collector::SessionStore store(options.db, options.exportMode ? 1 : options.connections);
        if (options.exportMode) {
            Collector::WriteExport(std::cout, store.Export({options.ability, options.since}), options.format);
            // A failed write to standard output shows only in the stream's state, so it is turned
            // into a non-zero exit code here.
            return std::cout.good() ? 0 : 1;
        }
        Collector::CollectorServer server(store, {}, options.threads);
        if (!server.Bind(options.host, options.port)) {
            std::fprintf(stderr, "spatium-collector: cannot listen on %s:%d\n", options.host.c_str(), options.port);
            return 1;
        }
        // Set before the handlers are installed, so they find the server from the first signal on.
        g_server = &server;
        std::signal(SIGINT, StopOnSignal);
        std::signal(SIGTERM, StopOnSignal);
        std::fprintf(stderr, "spatium-collector: serving http://%s:%d/ over %s (%s)\n", options.host.c_str(),
                     server.Port(), store.Kind().c_str(), Redacted(options.db).c_str());
        server.Serve();
        // Cleared before server goes out of scope, so a late signal finds null instead of a
        // destroyed object.
        g_server = nullptr;
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "spatium-collector: %s\n", e.what());
        return 1;
    }
}
