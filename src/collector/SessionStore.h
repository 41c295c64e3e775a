#pragma once
// The collector's storage: one schema on SQLite or PostgreSQL, created or migrated at start.
// Sessions are keyed by their Guid; each one is stored with its answers in one transaction.
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "collector/Database.h"
#include "collector/SessionBody.h"

namespace Spatium::Collector {

enum class StoreOutcome {
    Stored,     // new session, stored
    Duplicate,  // the same body was stored before: nothing new
    Conflict,   // the Guid was stored before with another body
};

struct ExportFilter {
    std::optional<std::string> abilityName;  // e.g. "DART_MODE1D_X"
    std::optional<std::string> since;        // sessions received on or after this ISO date or time
};

// One row of the export: one answer with its session's columns.
struct ExportRow {
    std::string guid;
    std::string ability;
    std::string profileId;
    std::string createdAt;
    std::string receivedAt;
    std::int64_t seq = 0;
    std::string taskId;
    std::string outcome;
    Cell difficulty, discrimination, guessing, estimateAfter;
    Cell estimate, standardError, method;
};

struct Summary {
    std::int64_t sessions = 0;
    std::vector<std::pair<std::string, std::int64_t>> perAbility;  // ability name, sessions
    std::vector<std::pair<std::string, std::int64_t>> perDay;      // "YYYY-MM-DD" received, sessions
    std::vector<double> finalEstimates;                            // every session's estimate
};

class SessionStore {
public:
    // Opens up to `connections` connections to the database at `url` as they are needed.
    explicit SessionStore(std::string url, int connections = 4);

    StoreOutcome Store(const SessionRow& session, std::string_view body, const std::string& receivedAt);
    std::vector<ExportRow> Export(const ExportFilter& filter);
    Summary Summarise();
    // The stored body of a session, for checks and tests.
    std::optional<std::string> Body(const std::string& guid);
    std::int64_t SessionCount();
    std::string Kind();

    static constexpr int SchemaVersion = 1;

private:
    std::unique_ptr<Database> Acquire();
    void Release(std::unique_ptr<Database> db);
    template <class F>
    auto With(F&& f);

    std::string url_;
    int limit_;
    int open_ = 0;
    std::mutex mutex_;
    std::condition_variable freed_;
    std::vector<std::unique_ptr<Database>> idle_;
};

// Now in UTC as "YYYY-MM-DDTHH:MM:SS.mmmZ".
std::string UtcNowIso();

}  // namespace Spatium::Collector
