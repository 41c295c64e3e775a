#pragma once
// A fresh folder under the system's temporary folder, removed with everything in it at the end;
// and a log sink that keeps what was logged.
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace Spatium::Testing {

class TestFolder {
public:
    TestFolder() {
        std::random_device device;
        path_ = std::filesystem::temp_directory_path() /
                ("spatium-persist-" + std::to_string(device()) + "-" + std::to_string(device()));
        std::filesystem::create_directories(path_);
    }
    ~TestFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

class LogCapture {
public:
    LogCapture() {
        Engine::Log::SetSink([this](Engine::LogLevel, std::string_view message) { lines.emplace_back(message); });
    }
    ~LogCapture() { Engine::Log::SetSink({}); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    bool Contains(std::string_view part) const {
        for (const auto& line : lines) {
            if (line.find(part) != std::string::npos) return true;
        }
        return false;
    }

    std::vector<std::string> lines;
};

// Names of the files directly in a folder, sorted.
inline std::vector<std::string> FileNames(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace Spatium::Testing
