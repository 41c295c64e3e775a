/*
 * Turns the argument list into AppOptions in one pass from left to right. A flag that takes a
 * value pulls the next argument through a shared helper, which moves the loop index past it, and
 * the value is checked before it is stored. The first bad flag or value ends the pass with an
 * error, and a help flag ends it with the usage text; options stored before that point keep their
 * new values. A repeated flag overwrites the earlier one.
 */
#include "engine/app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <locale>
#include <sstream>

namespace Engine {
namespace {

// Succeeds only if the whole text is a decimal number that fits: from_chars reports empty or
// overflowing input through ec, and "12px" stops at the p, short of the end. Leading spaces and a
// plus sign are refused too.
bool ParseInteger(const std::string& text, long long& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

bool ParseFloat(const std::string& text, float& out) {
    // Locale-independent: the C++ stream imbued with the classic locale.
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    in >> out;
    // Reading a number up to the last character sets eof, so "0.5s" or a trailing space is
    // refused.
    return !in.fail() && in.eof() && std::isfinite(out);
}

}  // namespace

// The match is exact, including case. UsageText and the --autoplay-game error spell the names out
// again, so a change to the list must be repeated there.
bool IsAutoplayGame(const std::string& name) {
    for (const char* game : kAutoplayGames) {
        if (name == game) return true;
    }
    return false;
}

std::string UsageText() {
    return "Usage: spatium [options]\n"
           "  --headless          run without a window, audio device or renderer\n"
           "  --data-dir DIR      folder for profiles, settings and sessions\n"
           "  --assets-dir DIR    folder with the game's data (texts, sounds)\n"
           "  --frames N          quit after N frames\n"
           "  --fixed-dt S        every frame advances S seconds; frames run back to back\n"
           "  --scene NAME        start in the scene NAME\n"
           "  --screenshot PATH   save the last frame as a PNG picture\n"
           "  --autoplay          a bot plays the started game\n"
           "  --autoplay-input K  the bot's input: keyboard, mouse (default), gamepad or touch\n"
           "  --autoplay-game G   the game the bot plays from the menus: dart (default), pinata, shell,\n"
           "                      submarine or ufo; or campaign: the first campaign level, from the map\n"
           "  --api-url URL       address of the measurement web service (scheme, host, port)\n"
           "  --size WxH          window size in pixels (default 1280x720)\n"
           "  --help              show this text\n";
}

ParseResult ParseCommandLine(const std::vector<std::string>& args, AppOptions& options) {
    auto error = [](const std::string& message) { return ParseResult{ParseOutcome::Error, message}; };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto value = [&](std::string& out) {
            // A next argument starting with two dashes counts as a missing value, so "--data-dir
            // --headless" is an error. One dash passes: in "--frames -1" the number is read and
            // then turned down by the range check. The index moves only on success.
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (arg == "--help" || arg == "-h") {
            return {ParseOutcome::Help, UsageText()};
        } else if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--autoplay") {
            options.autoplay = true;
        } else if (arg == "--autoplay-input") {
            if (!value(v) || (v != "keyboard" && v != "mouse" && v != "gamepad" && v != "touch"))
                return error("--autoplay-input needs keyboard, mouse, gamepad or touch");
            options.autoplayInput = v;
        } else if (arg == "--autoplay-game") {
            if (!value(v) || !IsAutoplayGame(v)) {
                return error("--autoplay-game needs dart, pinata, shell, submarine, ufo or campaign");
            }
            options.autoplayGame = v;
        } else if (arg == "--data-dir") {
            if (!value(v) || v.empty()) return error("--data-dir needs a folder");
            options.dataDir = v;
        } else if (arg == "--assets-dir") {
            if (!value(v) || v.empty()) return error("--assets-dir needs a folder");
            options.assetsDir = v;
        } else if (arg == "--frames") {
            long long n = 0;
            if (!value(v) || !ParseInteger(v, n) || n < 1) return error("--frames needs a whole number of 1 or more");
            options.frames = n;
        } else if (arg == "--fixed-dt") {
            float s = 0;
            if (!value(v) || !ParseFloat(v, s) || s <= 0.0f || s > 1.0f)
                return error("--fixed-dt needs seconds greater than 0 and at most 1, e.g. 0.0333");
            options.fixedDt = s;
        } else if (arg == "--scene") {
            if (!value(v) || v.empty()) return error("--scene needs a scene name");
            options.scene = v;
        } else if (arg == "--screenshot") {
            if (!value(v) || v.empty()) return error("--screenshot needs a file path");
            options.screenshot = v;
        } else if (arg == "--api-url") {
            // The address itself is checked by the program, which knows what one may hold.
            if (!value(v) || v.empty()) return error("--api-url needs an address, e.g. https://host:8443");
            options.apiUrl = v;
        } else if (arg == "--size") {
            long long w = 0, h = 0;
            // For "1280x720" the x is at 4, giving "1280" and "720". A missing value also yields
            // npos, which is tested first so that substr never sees it. The limits are applied
            // while the numbers are still long long, so the casts to int lose nothing.
            const auto x = value(v) ? v.find('x') : std::string::npos;
            if (x == std::string::npos || !ParseInteger(v.substr(0, x), w) || !ParseInteger(v.substr(x + 1), h) ||
                w < 160 || h < 120 || w > 8192 || h > 8192)
                return error("--size needs WIDTHxHEIGHT, e.g. 1280x720");
            options.width = static_cast<int>(w);
            options.height = static_cast<int>(h);
        } else {
            return error("unknown option '" + arg + "' (see --help)");
        }
    }
    return {};
}

}  // namespace Engine
