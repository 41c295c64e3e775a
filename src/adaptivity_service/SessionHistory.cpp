/*
 * Keeps the finished sessions of an ability as one JSON array in that ability's folder. Appending
 * reads the whole list, replaces an entry with the same Guid and writes everything back; the
 * profile reader collects the lists of the ability folders through the same single-folder reader.
 */
#include "adaptivity_service/SessionHistory.h"

#include <algorithm>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "adaptivity/EstimationSession.h"
#include "adaptivity/SessionEstimate.h"
#include "core/persistence/SaveFileWrapper.h"
#include "engine/platform/FileHelpers.h"

namespace Spatium {
namespace fs = std::filesystem;
using nlohmann::json;

namespace {

json ToJson(const SessionHistoryEntry& e) {
    return {{"Guid", e.guid},         {"CreatedAt", e.createdAt},         {"Answers", e.answers},
            {"Estimate", e.estimate}, {"StandardError", e.standardError}, {"Method", e.method},
            {"PosteriorSpread", e.posteriorSpread}};
}

// The keys must match those of ToJson. A missing key or a wrong type raises, and
// ReadSessionHistory then treats the whole file as unreadable. Only PosteriorSpread may be absent:
// an entry without it loads with 0.0.
SessionHistoryEntry FromJson(const json& j) {
    SessionHistoryEntry e;
    e.guid = j.at("Guid").get<std::string>();
    e.createdAt = j.at("CreatedAt").get<std::int64_t>();
    e.answers = j.at("Answers").get<std::int32_t>();
    e.estimate = j.at("Estimate").get<double>();
    e.standardError = j.at("StandardError").get<double>();
    e.method = j.at("Method").get<std::string>();
    e.posteriorSpread = j.value("PosteriorSpread", 0.0);
    return e;
}

}  // namespace

std::vector<SessionHistoryEntry> ReadSessionHistory(const fs::path& abilityFolder) {
    const fs::path file = abilityFolder / SessionHistoryFileName;
    std::error_code error;
    // The error_code overload reports a missing or inaccessible file as not regular instead of
    // throwing, so both give an empty list.
    if (!fs::is_regular_file(file, error)) return {};
    try {
        const json list = json::parse(SaveFileWrapper::Read(file));
        if (!list.is_array()) throw std::invalid_argument("a list of sessions was expected");
        std::vector<SessionHistoryEntry> entries;
        for (const json& item : list) entries.push_back(FromJson(item));
        return entries;
    } catch (const std::exception& e) {
        // One bad entry moves the entire file aside, good entries included; the next append then
        // starts a new list.
        Engine::MoveAsideAndLog(file, e.what());
        return {};
    }
}

void AppendSessionHistory(const fs::path& abilityFolder, const Tarvex::EstimationSession& session) {
    const Tarvex::SessionEstimate estimate = Tarvex::SessionEstimate::FromSession(session);
    SessionHistoryEntry entry;
    entry.guid = session.Guid;
    entry.createdAt = session.CreatedAt.Value;
    entry.answers = estimate.answers;
    entry.estimate = estimate.estimate;
    entry.standardError = estimate.standardError;
    entry.method = Tarvex::ToString(estimate.method);
    entry.posteriorSpread = estimate.posteriorSpread;
    std::vector<SessionHistoryEntry> entries = ReadSessionHistory(abilityFolder);
    // A repeated session moves to the end: appending B to A, B, C gives A, C, B. Entries with an
    // empty Guid are never taken as duplicates.
    std::erase_if(entries, [&](const SessionHistoryEntry& e) { return !e.guid.empty() && e.guid == entry.guid; });
    entries.push_back(std::move(entry));
    json list = json::array();
    for (const SessionHistoryEntry& e : entries) list.push_back(ToJson(e));
    fs::create_directories(abilityFolder);
    SaveFileWrapper::Write(abilityFolder / SessionHistoryFileName, list.dump());
}

std::map<Tarvex::AbilityType, std::vector<SessionHistoryEntry>> ReadProfileSessionHistory(const fs::path& profileFolder) {
    std::map<Tarvex::AbilityType, std::vector<SessionHistoryEntry>> history;
    for (std::int32_t value = 0; value < Tarvex::AbilityTypeCount; ++value) {
        const auto ability = static_cast<Tarvex::AbilityType>(value);
        std::vector<SessionHistoryEntry> entries = ReadSessionHistory(profileFolder / Tarvex::ToString(ability));
        // Abilities without entries get no key, so callers must expect a missing one.
        if (!entries.empty()) history.emplace(ability, std::move(entries));
    }
    return history;
}

}  // namespace Spatium
