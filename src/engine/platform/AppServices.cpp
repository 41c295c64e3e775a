/*
 * Answers questions about the machine and the running application by asking SDL, the file system
 * and, on Unix-like systems, the kernel's own interfaces. Folder overrides and the graphics name
 * sit in one shared, unlocked state object, and the getters consult it first or copy from it. Most
 * lookups have a fallback, so a failed query usually yields a default path, an empty string or
 * "Unknown" instead of an exception. Setting a folder path before its first use avoids the
 * platform lookup entirely.
 */
#include "engine/platform/AppServices.h"

#include <SDL.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <string_view>
#include <system_error>

#include "engine/core/Log.h"

#if defined(__unix__) || defined(__APPLE__)
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>
#include <sys/utsname.h>
#endif

#ifndef SPATIUM_VERSION
#define SPATIUM_VERSION "0.0.0"
#endif

namespace fs = std::filesystem;

namespace Engine {
namespace {

// An empty optional means no path has been set, which differs from a path set to an empty value.
struct State {
    std::optional<fs::path> persistentDataPath;
    std::optional<fs::path> streamingAssetsPath;
    std::string gpuName;
};

State& GetState() {
    // Built on the first call, so it is ready even when another file's static initialiser asks for
    // it.
    static State state;
    return state;
}

// The error_code overload turns a missing or unreadable path into false where the other overload
// would throw.
bool IsFolder(const fs::path& path) {
    std::error_code error;
    return fs::is_directory(path, error);
}

// The size check keeps a lone "/" intact, while "/home/data/" becomes "/home/data".
fs::path StripTrailingSeparator(std::string text) {
    while (text.size() > 1 && (text.back() == '/' || text.back() == '\\')) text.pop_back();
    return fs::path(text);
}

// Returns the text after the first separator on the first line that starts with the key, or an
// empty string when the file cannot be opened or nothing matches. The key is a prefix test, so a
// shorter key would also match longer names that begin with it.
std::string ReadFirstLineWithKey(const fs::path& file, std::string_view key, char separator) {
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind(key, 0) != 0) continue;
        const auto pos = line.find(separator);
        if (pos == std::string::npos) continue;
        std::string value = line.substr(pos + 1);
        const auto first = value.find_first_not_of(" \t\"");
        const auto last = value.find_last_not_of(" \t\"");
        // Trims blanks and quotes at both ends only: for "Linux X" in quotes, first is 1 and last
        // is 7, giving 7 characters. A value of nothing but blanks and quotes has no first
        // position and yields an empty string.
        return first == std::string::npos ? std::string() : value.substr(first, last - first + 1);
    }
    return {};
}

struct LanguageName {
    const char* code;
    const char* name;
};

// Codes must be lower case, since the lookup lowers the system's code before comparing. Several
// codes may share one name, as "nb" and "no" do.
constexpr LanguageName kLanguages[] = {
    {"af", "Afrikaans"}, {"ar", "Arabic"},     {"eu", "Basque"},     {"be", "Belarusian"},
    {"bg", "Bulgarian"}, {"ca", "Catalan"},    {"zh", "Chinese"},    {"cs", "Czech"},
    {"da", "Danish"},    {"nl", "Dutch"},      {"en", "English"},    {"et", "Estonian"},
    {"fo", "Faroese"},   {"fi", "Finnish"},    {"fr", "French"},     {"de", "German"},
    {"el", "Greek"},     {"he", "Hebrew"},     {"hu", "Hungarian"},  {"is", "Icelandic"},
    {"id", "Indonesian"}, {"it", "Italian"},   {"ja", "Japanese"},   {"ko", "Korean"},
    {"lv", "Latvian"},   {"lt", "Lithuanian"}, {"nb", "Norwegian"},  {"no", "Norwegian"},
    {"pl", "Polish"},    {"pt", "Portuguese"}, {"ro", "Romanian"},   {"ru", "Russian"},
    {"sr", "SerboCroatian"}, {"hr", "SerboCroatian"}, {"sk", "Slovak"}, {"sl", "Slovenian"},
    {"es", "Spanish"},   {"sv", "Swedish"},    {"th", "Thai"},       {"tr", "Turkish"},
    {"uk", "Ukrainian"}, {"vi", "Vietnamese"},
};

}  // namespace

fs::path AppServices::PersistentDataPath() {
    State& state = GetState();
    if (!state.persistentDataPath) {
        if (char* pref = SDL_GetPrefPath("Spatium", "Spatium")) {
            // SDL returns the path with a trailing separator in memory the caller must release, so
            // it is copied before SDL_free.
            state.persistentDataPath = StripTrailingSeparator(pref);
            SDL_free(pref);
        } else {
            Log::Error(std::string("No persistent data folder from the platform: ") + SDL_GetError());
            // The fallback is stored too, so the failed lookup is logged once and later calls
            // return the same folder.
            state.persistentDataPath = fs::current_path() / "SpatiumData";
        }
    }
    return *state.persistentDataPath;
}

void AppServices::SetPersistentDataPath(fs::path path) { GetState().persistentDataPath = std::move(path); }

fs::path AppServices::GeneratedAssetsFolder(const std::string& name, const char* buildFolder) {
    const fs::path installed = StreamingAssetsPath() / name;
    if (IsFolder(installed)) return installed;
    if (buildFolder && *buildFolder && IsFolder(buildFolder)) return buildFolder;
    // Neither folder exists here, so the caller gets a path that it may fail to open.
    return installed;
}

// Tries the override, "assets" beside the executable, the install folder if compiled in, the
// environment variable, then "assets" under the working directory. The result is not cached, so
// each call without an override searches again. The last two are returned without checking that
// they exist.
fs::path AppServices::StreamingAssetsPath() {
    State& state = GetState();
    if (state.streamingAssetsPath) return *state.streamingAssetsPath;
    if (char* base = SDL_GetBasePath()) {
        const fs::path besideExecutable = fs::path(base) / "assets";
        SDL_free(base);
        if (IsFolder(besideExecutable)) return besideExecutable;
    }
#ifdef SPATIUM_INSTALL_SHARE_DIR
    if (IsFolder(SPATIUM_INSTALL_SHARE_DIR)) return fs::path(SPATIUM_INSTALL_SHARE_DIR);
#endif
    if (const char* env = std::getenv("SPATIUM_ASSETS_DIR"); env && *env) return fs::path(env);
    return fs::path("assets");
}

void AppServices::SetStreamingAssetsPath(fs::path path) { GetState().streamingAssetsPath = std::move(path); }

std::string AppServices::Version() { return SPATIUM_VERSION; }

std::string AppServices::ProductName() { return "Spatium"; }

int AppServices::PlatformCode() {
#if defined(__ANDROID__)
    return 11;
#elif defined(__linux__)
    return 13;
#elif defined(_WIN32)
    return 2;
#elif defined(__APPLE__)
    return 1;
#else
    return 0;
#endif
}

std::string AppServices::OperatingSystem() {
#if defined(__unix__) || defined(__APPLE__)
    utsname name{};
    if (uname(&name) != 0) return SDL_GetPlatform();
    std::string text = std::string(name.sysname) + " " + name.release;
    // Where this file is absent the result is empty, and the text goes straight from kernel
    // release to machine type without the parentheses.
    const std::string pretty = ReadFirstLineWithKey("/etc/os-release", "PRETTY_NAME=", '=');
    if (!pretty.empty()) text += " (" + pretty + ")";
    text += std::string(" ") + name.machine;
    return text;
#else
    return SDL_GetPlatform();
#endif
}

std::string AppServices::SystemLanguage() {
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales) return "Unknown";
    // Copied before the locale array is freed, because the language string belongs to that
    // allocation.
    std::string code = locales[0].language ? locales[0].language : "";
    SDL_free(locales);
    // The cast matters because tolower is undefined for negative char values.
    for (char& c : code) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const auto& language : kLanguages) {
        if (code == language.code) return language.name;
    }
    return "Unknown";
}

// An empty optional means the list is unavailable, which callers can tell apart from a list with
// no names.
std::optional<std::vector<std::string>> AppServices::RunningProcessNames() {
#if defined(__linux__) && !defined(__ANDROID__)
    std::error_code error;
    fs::directory_iterator it("/proc", error);
    if (error) return std::nullopt;
    std::vector<std::string> names;
    for (const auto& entry : it) {
        const std::string pid = entry.path().filename().string();
        // Process folders in /proc have purely numeric names; everything else there is skipped.
        if (pid.empty() || pid.find_first_not_of("0123456789") != std::string::npos) continue;
        // A zombie has exited and only waits for its parent; its state follows the last ')'.
        std::ifstream stat(entry.path() / "stat");
        std::string statLine;
        if (!std::getline(stat, statLine)) continue;  // gone meanwhile
        // The process name may itself contain ')', so the search runs from the end. In "12 (a) b)
        // Z" the last one is at 8 and the state letter at 10.
        const auto close = statLine.rfind(')');
        if (close != std::string::npos && close + 2 < statLine.size() &&
            (statLine[close + 2] == 'Z' || statLine[close + 2] == 'X')) {
            continue;
        }
        // The kernel keeps this name short, cutting ordinary program names to 15 characters, so
        // longer names will not match in full.
        std::ifstream comm(entry.path() / "comm");
        std::string name;
        if (std::getline(comm, name)) names.push_back(name);
    }
    return names;
#else
    return std::nullopt;
#endif
}

bool AppServices::OpenUrl(const std::string& url) {
    // Success means the system accepted the request, not that the page loaded.
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    Log::Warning("Cannot open " + url + ": " + SDL_GetError());
    return false;
}

// Inspects interface flags without sending anything, so true does not prove that a remote host
// answers. Platforms without this query report true.
bool AppServices::IsLocalNetworkReachable() {
#if defined(__unix__) || defined(__APPLE__)
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool reachable = false;
    for (ifaddrs* a = list; a && !reachable; a = a->ifa_next) {
        // Interfaces without an address are listed with a null pointer, which must be skipped
        // before reading the family.
        if (!a->ifa_addr) continue;
        const int family = a->ifa_addr->sa_family;
        const bool up = (a->ifa_flags & IFF_UP) && (a->ifa_flags & IFF_RUNNING);
        // Requiring an IPv4 or IPv6 address leaves out link-layer entries, which are listed even
        // for interfaces that have no IP address.
        reachable = up && !(a->ifa_flags & IFF_LOOPBACK) && (family == AF_INET || family == AF_INET6);
    }
    freeifaddrs(list);
    return reachable;
#else
    return true;
#endif
}

DeviceInfo AppServices::GetDeviceInfo() {
    DeviceInfo info;
    info.cpuModel = ReadFirstLineWithKey("/proc/cpuinfo", "model name", ':');
    // Without a model name the processor count stands in, for example "8 CPUs".
    if (info.cpuModel.empty()) info.cpuModel = std::to_string(SDL_GetCPUCount()) + " CPUs";
    info.gpuName = GetState().gpuName;
    info.memoryMB = SDL_GetSystemRAM();
    return info;
}

void AppServices::SetGpuName(std::string name) { GetState().gpuName = std::move(name); }

}  // namespace Engine
