#pragma once
// Where the web service lives: scheme and host (LumoraWebApiUrl) and port (LumoraWebApiPort).
// The build gives the default address (none unless SPATIUM_API_URL_DEFAULT is set); "--api-url
// URL" or the environment variable SPATIUM_API_URL replace it at run time, the command line first.
// Without any address nothing is sent and finished sessions stay queued.
#include <optional>
#include <string>
#include <string_view>

namespace Spatium {

struct ApiAddress {
    std::string url;   // scheme and host, "http://localhost"; empty for no address
    std::string port;  // "80"

    // url + ":" + port + "/api/"
    std::string BaseAddress() const { return url + ":" + port + "/api/"; }
};

// Reads "scheme://host[:port][/]" with scheme http or https. A missing port is 80 for http and 443
// for https. Returns none, with the reason in `error`, for anything else: other schemes, user
// names or passwords (they would end up in the log), paths, queries and malformed hosts or ports.
std::optional<ApiAddress> ParseApiAddress(std::string_view text, std::string* error = nullptr);

// The build's default address (SPATIUM_API_URL_DEFAULT); an empty one when the build sets none or
// an invalid one.
ApiAddress DefaultApiAddress();

// The first valid of: the command-line value, the environment value, the build default. An invalid
// override is logged and skipped.
ApiAddress ResolveApiAddress(const std::optional<std::string>& commandLine,
                             const std::optional<std::string>& environment);

// ResolveApiAddress with the running app's "--api-url" and the variable SPATIUM_API_URL.
ApiAddress ResolveApiAddressFromRunEnvironment();

}  // namespace Spatium
