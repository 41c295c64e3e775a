/*
 * Turns the collector's command-line words into an Options value, or throws UsageError at the
 * first one it can't accept. ParseOptions walks the arguments once, left to right; a leading
 * export switches the mode, and the mode decides which flags are recognised after it. Values are
 * checked as they are read. Flags left out keep the struct's defaults, and a repeated flag
 * overwrites the earlier value.
 */
#include "CollectorOptions.h"

#include <charconv>

#include "adaptivity/AbilityType.h"

namespace Spatium::CollectorTool {
namespace {

int ParsePort(const std::string& text) {
    int port = -1;
    // from_chars reports overflow through ec but stops quietly at the first non-digit, so the end
    // pointer is checked too: 80x parses as 80, leaves the x and is refused. Port 0 is accepted.
    const auto r = std::from_chars(text.data(), text.data() + text.size(), port);
    if (r.ec != std::errc() || r.ptr != text.data() + text.size() || port < 0 || port > 65535) {
        throw UsageError("bad port: " + text);
    }
    return port;
}

// "YYYY-MM-DD" or an ISO time starting with one; compared with the received times as text.
bool LooksLikeDate(const std::string& text) {
    if (text.size() < 10) return false;
    for (std::size_t i = 0; i < 10; ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        // Indexes 4 and 7 must hold dashes and the other eight digits; later characters go unread,
        // which lets a full ISO time through.
        if ((i == 4 || i == 7) ? text[i] != '-' : !digit) return false;
    }
    return true;
}

}  // namespace

std::string UsageText() {
    return "Usage: spatium-collector [--listen HOST:PORT] [--db URL] [--connections N] [--threads N]\n"
           "       spatium-collector export [--db URL] [--format csv|json] [--ability NAME] [--since DATE]\n"
           "\n"
           "Collects the sessions that Spatium uploads (start the game with --api-url http://HOST:PORT).\n"
           "  --listen HOST:PORT   address to serve on (default 127.0.0.1:8080)\n"
           "  --db URL             sqlite:PATH (default sqlite:spatium-sessions.db) or postgresql://...\n"
           "  --connections N      database connections per process (default 8)\n"
           "  --threads N          requests served at once (default 16)\n"
           "export writes one row per answer to standard output:\n"
           "  --format csv|json    (default csv)\n"
           "  --ability NAME       only this ability, e.g. DART_MODE1D_X\n"
           "  --since DATE         only sessions received on or after DATE (YYYY-MM-DD, UTC)\n";
}

Options ParseOptions(const std::vector<std::string>& args) {
    Options o;
    std::size_t i = 0;
    if (!args.empty() && args[0] == "export") {
        o.exportMode = true;
        i = 1;
    }
    // Steps i onto the value, so the loop's own increment then moves past it. The caller's flag
    // reference stays valid because args is never changed.
    auto value = [&](const std::string& flag) -> std::string {
        if (i + 1 >= args.size()) throw UsageError(flag + " needs a value");
        return args[++i];
    };
    for (; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--db") {
            o.db = value(a);
        } else if (a == "--listen" && !o.exportMode) {
            const std::string v = value(a);
            // The last colon splits host from port, so [::1]:8080 gives [::1] and 8080; the
            // brackets are then stripped to leave ::1.
            const auto colon = v.rfind(':');
            if (colon == std::string::npos || colon == 0) throw UsageError("--listen wants HOST:PORT, got " + v);
            o.host = v.substr(0, colon);
            if (o.host.size() > 2 && o.host.front() == '[' && o.host.back() == ']') o.host = o.host.substr(1, o.host.size() - 2);
            o.port = ParsePort(v.substr(colon + 1));
        } else if ((a == "--connections" || a == "--threads") && !o.exportMode) {
            const std::string v = value(a);
            // from_chars writes straight into the chosen field. A value such as 300 gets there
            // too, but the throw then discards the whole Options.
            int& target = a == "--connections" ? o.connections : o.threads;
            const auto r = std::from_chars(v.data(), v.data() + v.size(), target);
            if (r.ec != std::errc() || r.ptr != v.data() + v.size() || target < 1 || target > 256) {
                throw UsageError(a + " wants 1 to 256, got " + v);
            }
        } else if (a == "--format" && o.exportMode) {
            const std::string v = value(a);
            if (v == "csv") {
                o.format = Collector::ExportFormat::Csv;
            } else if (v == "json") {
                o.format = Collector::ExportFormat::Json;
            } else {
                throw UsageError("--format wants csv or json, got " + v);
            }
        } else if (a == "--ability" && o.exportMode) {
            const std::string v = value(a);
            if (!Tarvex::AbilityTypeFromName(v)) throw UsageError("unknown ability: " + v);
            o.ability = v;
        } else if (a == "--since" && o.exportMode) {
            const std::string v = value(a);
            if (!LooksLikeDate(v)) throw UsageError("--since wants YYYY-MM-DD, got " + v);
            o.since = v;
        } else {
            // A flag that belongs to the other mode also ends here, as in export --listen.
            throw UsageError("unknown argument: " + a);
        }
    }
    return o;
}

}  // namespace Spatium::CollectorTool
