/*
 * Works out which web service address to use. ResolveApiAddressFromRunEnvironment collects the
 * command-line and environment values, ResolveApiAddress tries them in that order through
 * ParseApiAddress, and DefaultApiAddress supplies the build's value when neither is usable. An
 * ApiAddress with empty fields means no address. Parsing splits off the scheme first, then host
 * and port, and refuses a text at the first rule it breaks.
 */
#include "adaptivity_service/ApiAddress.h"

#include <cstdlib>

#include "engine/app/App.h"
#include "engine/core/Log.h"

#ifndef SPATIUM_API_URL_DEFAULT
#define SPATIUM_API_URL_DEFAULT ""
#endif

namespace Spatium {
namespace {

bool IsHostCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

// The dot admits addresses that end in IPv4 notation; only the characters are checked, not their
// grouping.
bool IsHexOrColon(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F') || c == ':' || c == '.';
}

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

std::optional<ApiAddress> Fail(std::string* error, std::string reason) {
    if (error) *error = std::move(reason);
    return std::nullopt;
}

}  // namespace

std::optional<ApiAddress> ParseApiAddress(std::string_view text, std::string* error) {
    const auto schemeEnd = text.find("://");
    if (schemeEnd == std::string_view::npos) return Fail(error, "the address has no scheme (http:// or https://)");
    // Lower case lets a scheme written as HTTPS match too; the host keeps its own spelling.
    const std::string scheme = Lower(text.substr(0, schemeEnd));
    if (scheme != "http" && scheme != "https") return Fail(error, "only http and https are supported");

    std::string_view rest = text.substr(schemeEnd + 3);
    // Only one closing slash is dropped: localhost/ passes, while localhost// still holds a slash
    // and is refused below.
    if (!rest.empty() && rest.back() == '/') rest.remove_suffix(1);
    if (rest.find_first_of("/?#") != std::string_view::npos) {
        return Fail(error, "the address may hold only scheme, host and port");
    }
    if (rest.find('@') != std::string_view::npos) return Fail(error, "user names and passwords are not allowed");

    std::string_view host = rest;
    std::string_view port;
    // An IPv6 host contains colons itself, so brackets mark where it ends and the port begins. For
    // [::1]:8080, close is 4, host is [::1] with its brackets, inner is ::1 and port is 8080.
    if (!rest.empty() && rest.front() == '[') {
        const auto close = rest.find(']');
        if (close == std::string_view::npos) return Fail(error, "unclosed IPv6 address");
        host = rest.substr(0, close + 1);
        const std::string_view inner = rest.substr(1, close - 1);
        if (inner.empty()) return Fail(error, "empty IPv6 address");
        for (char c : inner) {
            if (!IsHexOrColon(c)) return Fail(error, "malformed IPv6 address");
        }
        std::string_view after = rest.substr(close + 1);
        if (!after.empty()) {
            if (after.front() != ':') return Fail(error, "malformed address after the IPv6 host");
            port = after.substr(1);
            if (port.empty()) return Fail(error, "empty port");
        }
    } else {
        // Splitting at the first colon sends everything after it to the port check, so
        // localhost:80:90 fails there on the second colon.
        const auto colon = rest.find(':');
        if (colon != std::string_view::npos) {
            host = rest.substr(0, colon);
            port = rest.substr(colon + 1);
            if (port.empty()) return Fail(error, "empty port");
        }
        if (host.empty()) return Fail(error, "the address has no host");
        for (char c : host) {
            if (!IsHostCharacter(c)) return Fail(error, "the host holds characters a host name cannot have");
        }
    }

    std::string portText;
    // Empty here means that no colon was given, since a colon with nothing after it was refused
    // above.
    if (port.empty()) {
        portText = scheme == "https" ? "443" : "80";
    } else {
        // Five digits at most keep value at 99999 or below, so it cannot overflow before the range
        // check.
        if (port.size() > 5) return Fail(error, "the port is not a number from 1 to 65535");
        long value = 0;
        for (char c : port) {
            if (c < '0' || c > '9') return Fail(error, "the port is not a number from 1 to 65535");
            value = value * 10 + (c - '0');
        }
        if (value < 1 || value > 65535) return Fail(error, "the port is not a number from 1 to 65535");
        // Rebuilding the text from the number drops leading zeros, so 00080 becomes 80.
        portText = std::to_string(value);
    }
    return ApiAddress{scheme + "://" + std::string(host), portText};
}

ApiAddress DefaultApiAddress() {
    const std::string_view built = SPATIUM_API_URL_DEFAULT;
    if (built.empty()) return ApiAddress{};
    std::string error;
    if (auto parsed = ParseApiAddress(built, &error)) return *parsed;
    // A broken build setting must not take the game down, nor send to a guessed address.
    Engine::Log::Error(std::string("The built-in web service address is invalid (") + error +
                       "); sessions stay queued");
    return ApiAddress{};
}

ApiAddress ResolveApiAddress(const std::optional<std::string>& commandLine,
                             const std::optional<std::string>& environment) {
    const std::pair<const std::optional<std::string>*, const char*> sources[] = {
        {&commandLine, "--api-url"}, {&environment, "SPATIUM_API_URL"}};
    for (const auto& [value, name] : sources) {
        // An override that is set but empty counts as not given and is skipped without a warning.
        if (!*value || (*value)->empty()) continue;
        std::string error;
        if (auto parsed = ParseApiAddress(**value, &error)) return *parsed;
        Engine::Log::Warning(std::string("Ignoring the web service address of ") + name + ": " + error);
    }
    return DefaultApiAddress();
}

ApiAddress ResolveApiAddressFromRunEnvironment() {
    std::optional<std::string> commandLine;
    // Without a running app the command-line value stays unset, and the environment is tried next.
    if (const Engine::App* app = Engine::App::Current()) commandLine = app->options().apiUrl;
    std::optional<std::string> environment;
    if (const char* value = std::getenv("SPATIUM_API_URL")) environment = std::string(value);
    return ResolveApiAddress(commandLine, environment);
}

}  // namespace Spatium
