/*
 * Decides whether a stored version calls for a reset, moves the save files into a time-stamped
 * subfolder, and counts processes by name. The move collects its whole list before it creates the
 * folder, then renames entry by entry. Failures to list, create or move go to the log instead of
 * being thrown. The functions share no state, so the caller decides when each one runs.
 */
#include "core/persistence/SaveReset.h"

#include <algorithm>
#include <cctype>
#include <ctime>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/FileHelpers.h"

namespace fs = std::filesystem;

namespace Spatium::SaveReset {
namespace {

void LogFailure(const std::string& error) {
    Engine::Log::Error("Could not move a save file aside in the reset: " + error);
}

// The regular files of the folder whose names match, sorted.
std::vector<fs::path> Matching(const fs::path& folder, std::string_view pattern) {
    std::error_code error;
    std::vector<fs::path> matches;
    // An error from opening or advancing ends the loop, and the matches found up to then are still
    // returned.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        // A separate code, so that one entry of unreadable type is skipped without ending the
        // whole listing.
        std::error_code typeError;
        if (it->is_regular_file(typeError) && Engine::MatchesWildcard(it->path().filename().string(), pattern)) {
            matches.push_back(it->path());
        }
    }
    if (error) LogFailure(folder.string() + ": " + error.message());
    // Directory order is unspecified; sorting makes the order of moves and log lines repeatable.
    std::sort(matches.begin(), matches.end());
    return matches;
}

// "reset-20261224T113000Z", with "-2", "-3", ... when that name is taken.
fs::path FreeResetFolder(const fs::path& folder, std::chrono::system_clock::time_point now) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
    const std::string base = std::string("reset-") + stamp;
    fs::path candidate = folder / base;
    std::error_code error;
    // The stamp is only exact to the second, so two resets within one second need the suffix.
    // symlink_status does not follow links, so a dangling link also counts as a taken name.
    for (int n = 2; fs::exists(fs::symlink_status(candidate, error)); ++n) {
        candidate = folder / (base + "-" + std::to_string(n));
    }
    return candidate;
}

std::string Lower(std::string_view text) {
    std::string out(text);
    // tolower is undefined for negative values other than EOF, hence the cast to unsigned char.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

// A folder that cannot be listed is logged and, with no matches, counts as having no profiles.
bool HasProfiles(const fs::path& folder) { return !Matching(folder, "profile_*.psop").empty(); }

std::optional<fs::path> MoveSaveFilesAside(const fs::path& folder, std::chrono::system_clock::time_point now) {
    std::vector<fs::path> moving;
    for (std::string_view pattern : {"profile_*.psop", "*.pso", "KeyBindings.xml"}) {
        for (fs::path& file : Matching(folder, pattern)) {
            // Keeps a path once even if several patterns match it; a second rename would fail
            // because the file is already gone.
            if (std::find(moving.begin(), moving.end(), file) == moving.end()) moving.push_back(std::move(file));
        }
    }
    std::error_code error;
    const fs::path windows = folder / "ItemWindows";
    // The link itself is examined, so an "ItemWindows" that is a symbolic link is moved as a link.
    if (fs::exists(fs::symlink_status(windows, error))) moving.push_back(windows);
    if (moving.empty()) return std::nullopt;

    const fs::path target = FreeResetFolder(folder, now);
    fs::create_directories(target, error);
    if (error) {
        // Nothing is moved, so nothing is lost; the saves simply stay where they are.
        LogFailure(target.string() + ": " + error.message());
        return std::nullopt;
    }
    Engine::Log::Info("saves reset: the old save files were moved to " + target.string());
    for (const fs::path& path : moving) {
        std::error_code moveError;
        // One failed move does not stop the others, and the target is returned even if some files
        // stayed behind.
        fs::rename(path, target / path.filename(), moveError);
        if (moveError) LogFailure(path.string() + ": " + moveError.message());
    }
    return target;
}

bool IsResetNeeded(const std::optional<std::string>& storedVersion, std::string_view currentVersion) {
    if (!storedVersion) return true;
    // Tested before the prefixes, so a current version that itself starts with "1.2" does not
    // reset again at every start.
    if (*storedVersion == currentVersion) return false;
    const std::string_view stored = *storedVersion;
    // The final dot keeps "1.10.0" from matching "1.1.", while "1.1.4" does. A different version
    // with none of these prefixes keeps its saves.
    return stored.starts_with("1.0.") || stored.starts_with("1.1.") || stored.starts_with("1.2");
}

// productName must come without ".exe", since the suffix is cut from the process names only. The
// caller's own process is counted too if it is in the list.
int CountRunningCopies(const std::vector<std::string>& processNames, std::string_view productName) {
    const std::string product = Lower(productName);
    int count = 0;
    for (const std::string& name : processNames) {
        std::string lower = Lower(name);
        // Works on the lowered name, so "Game.EXE" also ends up as "game".
        if (lower.ends_with(".exe")) lower.resize(lower.size() - 4);
        if (lower == product) ++count;
    }
    return count;
}

}  // namespace Spatium::SaveReset
