/*
 * Carries the parsed command line from ParseOptions to the program's main; the member initialisers
 * are the real defaults, so the ones quoted in UsageText must be changed with them.
 */
#pragma once
// The command line of spatium-collector.
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "collector/Export.h"

namespace Spatium::CollectorTool {

class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Options {
    bool help = false;
    bool exportMode = false;  // "export" sub-command
    std::string host = "127.0.0.1";
    int port = 8080;
    std::string db = "sqlite:spatium-sessions.db";
    int connections = 8;
    int threads = 16;
    Collector::ExportFormat format = Collector::ExportFormat::Csv;
    // Unset means the flag was not given; a set name has already passed AbilityTypeFromName.
    std::optional<std::string> ability;
    std::optional<std::string> since;
};

// Raises UsageError.
Options ParseOptions(const std::vector<std::string>& args);
std::string UsageText();

}  // namespace Spatium::CollectorTool
