#include "core/persistence/SaveReset.h"

#include <algorithm>
#include <cctype>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/FileHelpers.h"

namespace fs = std::filesystem;

namespace Spatium::SaveReset {
namespace {

void LogFailure(const std::string& error) {
    Engine::Log::Error("Could not delete Files in PersistanceManager: " + error);
}

void DeleteMatching(const fs::path& folder, std::string_view pattern) {
    std::error_code error;
    std::vector<fs::path> matches;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::error_code typeError;
        if (it->is_regular_file(typeError) && Engine::MatchesWildcard(it->path().filename().string(), pattern)) {
            matches.push_back(it->path());
        }
    }
    if (error) {
        LogFailure(error.message());
        return;
    }
    std::sort(matches.begin(), matches.end());
    for (const fs::path& file : matches) {
        std::error_code removeError;
        fs::remove(file, removeError);
        if (removeError) LogFailure(file.string() + ": " + removeError.message());
    }
}

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

bool IsResetNeeded(const std::optional<std::string>& storedVersion, std::string_view currentVersion) {
    if (!storedVersion) return true;
    if (*storedVersion == currentVersion) return false;
    const std::string_view stored = *storedVersion;
    return stored.starts_with("1.0.") || stored.starts_with("1.1.") || stored.starts_with("1.2");
}

void DeleteSaveFiles(const fs::path& folder) {
    Engine::Log::Info("saves reset");
    DeleteMatching(folder, "profile_*.psop");
    DeleteMatching(folder, "*.pso");
    DeleteMatching(folder, "KeyBindings.xml");
    std::error_code error;
    const fs::path windows = folder / "ItemWindows";
    if (fs::exists(windows, error)) {
        fs::remove_all(windows, error);
        if (error) LogFailure(windows.string() + ": " + error.message());
    }
}

int CountRunningCopies(const std::vector<std::string>& processNames, std::string_view productName) {
    const std::string product = Lower(productName);
    int count = 0;
    for (const std::string& name : processNames) {
        std::string lower = Lower(name);
        if (lower.ends_with(".exe")) lower.resize(lower.size() - 4);
        if (lower == product) ++count;
    }
    return count;
}

}  // namespace Spatium::SaveReset
