#pragma once
// The platform's application services: folders, version, platform and system descriptions,
// running processes, opening links and network reachability. All calls come from the main thread.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

// What the feedback mail tells about the device.
struct DeviceInfo {
    std::string cpuModel;
    std::string gpuName;   // set by the renderer once it knows it
    int memoryMB = 0;
};

class AppServices {
public:
    // The folder for save files; created on first use of the default.
    static std::filesystem::path PersistentDataPath();
    static void SetPersistentDataPath(std::filesystem::path path);

    // The read-only data folder (language files and other assets).
    static std::filesystem::path StreamingAssetsPath();
    static void SetStreamingAssetsPath(std::filesystem::path path);
    // A folder of assets the build generates (sounds, pictures): `name` in the data folder when
    // it is there (an installed game), else `buildFolder` when given and there (a build tree),
    // else `name` in the data folder.
    static std::filesystem::path GeneratedAssetsFolder(const std::string& name, const char* buildFolder);

    static std::string Version();
    static std::string ProductName();  // "Spatium"

    // 13 Linux, 2 Windows, 1 macOS, 11 Android; 0 for anything else.
    static int PlatformCode();
    static std::string OperatingSystem();

    // The user's first preferred language as an English name ("English", "German", ...), or
    // "Unknown".
    static std::string SystemLanguage();

    // Names of the running processes that have not exited; none where the list cannot be read.
    static std::optional<std::vector<std::string>> RunningProcessNames();

    static bool OpenUrl(const std::string& url);

    // True when a network interface other than loopback is up (local-area or Wi-Fi).
    static bool IsLocalNetworkReachable();

    static DeviceInfo GetDeviceInfo();
    static void SetGpuName(std::string name);
};

}  // namespace Engine
