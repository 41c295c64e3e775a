#pragma once
// What a player's progress charts need of each finished session, kept beside the item window of
// its ability ("ItemWindows/<profile>/<ABILITY>/sessionEstimates.ejson"): when it was played,
// how many answers it had, and the whole-session ability estimate with its standard error. The
// session files for the upload are deleted once delivered, so the charts cannot read those; the
// upload itself and the item window stay as they are.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "adaptivity/AbilityType.h"

namespace Tarvex {
class EstimationSession;
}

namespace Spatium {

inline constexpr const char* SessionHistoryFileName = "sessionEstimates.ejson";

struct SessionHistoryEntry {
    std::string guid;
    std::int64_t createdAt = 0;  // file time of the session's end (100 ns since 1601, UTC)
    std::int32_t answers = 0;
    double estimate = 0.0;
    double standardError = 0.0;
    std::string method;  // "MLE", "EAP" or "None"
    double posteriorSpread = 0.0;
    bool operator==(const SessionHistoryEntry&) const = default;
};

// The entries of one ability's folder, oldest first; none when there is no file. A file that
// cannot be read is moved aside (and reported), and the history starts afresh.
std::vector<SessionHistoryEntry> ReadSessionHistory(const std::filesystem::path& abilityFolder);
// Appends the finished session's entry (a session stored again replaces its entry).
void AppendSessionHistory(const std::filesystem::path& abilityFolder, const Tarvex::EstimationSession& session);
// Every ability with at least one entry, from a profile's item-window folder.
std::map<Tarvex::AbilityType, std::vector<SessionHistoryEntry>> ReadProfileSessionHistory(
    const std::filesystem::path& profileFolder);

}  // namespace Spatium
