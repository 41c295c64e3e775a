/*
 * Keeps sessions and their answers behind a small pool of database connections. The public calls
 * go through With, which borrows a connection by Acquire, runs the given function on it and hands
 * it back by Release. The mutex guards the idle list and the count of open connections, not the
 * queries, so calls from several threads run side by side up to the limit. The constructor creates
 * the tables before any other call can run. Times are kept as ISO text, and sorting, filtering and
 * grouping by day rely on that.
 */
#include "collector/SessionStore.h"

#include <chrono>

#include "adaptivity/persistence/SerializableDateTime.h"

namespace Spatium::Collector {
namespace {

// Text, integer and DOUBLE PRECISION columns mean the same in both databases.
constexpr const char* kSchema[] = {
    "CREATE TABLE IF NOT EXISTS collector_schema (version INTEGER NOT NULL)",
    "CREATE TABLE IF NOT EXISTS sessions ("
    " guid TEXT PRIMARY KEY,"
    " ability INTEGER NOT NULL,"
    " ability_name TEXT NOT NULL,"
    " profile_id TEXT NOT NULL,"
    " created_at TEXT NOT NULL,"
    " received_at TEXT NOT NULL,"
    " operating_system TEXT,"
    " operating_system_version TEXT,"
    " application_version TEXT,"
    " current_ability DOUBLE PRECISION NOT NULL,"
    " record_count INTEGER NOT NULL,"
    " estimate DOUBLE PRECISION,"
    " standard_error DOUBLE PRECISION,"
    " method TEXT,"
    " body TEXT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS answers ("
    " guid TEXT NOT NULL REFERENCES sessions (guid),"
    " seq INTEGER NOT NULL,"
    " task_id TEXT NOT NULL,"
    " pool_idx INTEGER NOT NULL,"
    " outcome TEXT NOT NULL,"
    " difficulty DOUBLE PRECISION NOT NULL,"
    " discrimination DOUBLE PRECISION NOT NULL,"
    " guessing DOUBLE PRECISION NOT NULL,"
    " new_ability DOUBLE PRECISION,"
    " memento INTEGER NOT NULL,"
    " PRIMARY KEY (guid, seq))",
    "CREATE INDEX IF NOT EXISTS sessions_received ON sessions (received_at)",
    "CREATE INDEX IF NOT EXISTS sessions_ability ON sessions (ability_name)",
};

Value Optional(const std::optional<std::string>& v) { return v ? Value(*v) : Value(); }
Value Optional(const std::optional<double>& v) { return v ? Value(*v) : Value(); }

}  // namespace

std::string UtcNowIso() {
    return FileTimeToIso(Tarvex::Persistence::SerializableDateTime::UtcNow().Value);
}

// At least one connection is allowed, since Acquire would wait for ever with a limit of 0. An
// address that cannot be opened makes the constructor throw.
SessionStore::SessionStore(std::string url, int connections) : url_(std::move(url)), limit_(std::max(1, connections)) {
    auto db = Acquire();
    // Two copies starting at once over one PostgreSQL both run this; the statements are idempotent
    // and a lost race on a catalogue row only needs a second try.
    for (int attempt = 0;; ++attempt) {
        try {
            // Lives inside the try, so a failure rolls back before the catch and the next attempt
            // begins its own transaction.
            Transaction tx(*db);
            // Runs in array order: sessions has to exist before answers, which refers to it.
            for (const char* statement : kSchema) db->Run(statement);
            const auto version = db->Run("SELECT version FROM collector_schema");
            if (version.rows.empty()) {
                db->Run("INSERT INTO collector_schema (version) VALUES (?)", {std::int64_t{SchemaVersion}});
            } else if (version.rows[0][0] && std::stoll(*version.rows[0][0]) > SchemaVersion) {
                // The retry test below looks for the words "newer collector" in this text, so both
                // must change together.
                throw DatabaseError("The database was written by a newer collector (schema " + *version.rows[0][0] + ")");
            }
            tx.Commit();
            break;
        } catch (const DatabaseError& e) {
            // The counter runs from 0 to 3, so the fourth failure is passed on. A newer schema is
            // passed on at once, as another try would not change it.
            if (attempt >= 3 || std::string(e.what()).find("newer collector") != std::string::npos) throw;
        }
    }
    Release(std::move(db));
}

std::unique_ptr<Database> SessionStore::Acquire() {
    std::unique_lock lock(mutex_);
    // With a limit of 2 and both connections in use, a third caller sleeps here until Release or a
    // failed opening wakes it.
    freed_.wait(lock, [&] { return !idle_.empty() || open_ < limit_; });
    if (!idle_.empty()) {
        auto db = std::move(idle_.back());
        idle_.pop_back();
        return db;
    }
    // The place is counted before the lock is dropped, so others cannot exceed the limit while
    // this connection opens. Opening is done unlocked because it can be slow and would hold up
    // Release in other threads.
    ++open_;
    lock.unlock();
    try {
        return OpenDatabase(url_);
    } catch (...) {
        lock.lock();
        --open_;
        freed_.notify_one();
        throw;
    }
}

void SessionStore::Release(std::unique_ptr<Database> db) {
    std::lock_guard lock(mutex_);
    if (db) {
        idle_.push_back(std::move(db));
    } else {
        // Null means the connection was dropped, so its place becomes free for a new one. A
        // returned connection stays counted in open_.
        --open_;
    }
    freed_.notify_one();
}

template <class F>
auto SessionStore::With(F&& f) {
    auto db = Acquire();
    try {
        if constexpr (std::is_void_v<decltype(f(*db))>) {
            f(*db);
            Release(std::move(db));
        } else {
            // The result is complete before the connection goes back, so f must return data of its
            // own, not references into the connection.
            auto result = f(*db);
            Release(std::move(db));
            return result;
        }
    } catch (...) {
        // A connection that failed may be broken; the next caller opens a fresh one.
        db.reset();
        Release(nullptr);
        throw;
    }
}

StoreOutcome SessionStore::Store(const SessionRow& s, std::string_view body, const std::string& receivedAt) {
    return With([&](Database& db) {
        Transaction tx(db);
        const auto inserted = db.Run(
            "INSERT INTO sessions (guid, ability, ability_name, profile_id, created_at, received_at,"
            " operating_system, operating_system_version, application_version, current_ability, record_count,"
            " estimate, standard_error, method, body)"
            " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT (guid) DO NOTHING",
            {s.guid, s.ability, s.abilityName, s.profileId, s.createdAt, receivedAt, Optional(s.operatingSystem),
             Optional(s.operatingSystemVersion), Optional(s.applicationVersion), s.currentAbility,
             static_cast<std::int64_t>(s.answers.size()), Optional(s.estimate), Optional(s.standardError),
             Optional(s.method), std::string(body)});
        // Nothing inserted means the guid is already there. The insert itself decides this, so two
        // uploads of one session at once cannot both add it.
        if (inserted.changed == 0) {
            const auto stored = db.Run("SELECT body FROM sessions WHERE guid = ?", {s.guid});
            tx.Commit();
            // The comparison is byte for byte: the same JSON with other spacing is a conflict.
            const bool same = !stored.rows.empty() && stored.rows[0][0] && *stored.rows[0][0] == body;
            return same ? StoreOutcome::Duplicate : StoreOutcome::Conflict;
        }
        // The answers share the session's transaction, so a failure here also undoes the session
        // row and a retry inserts everything again.
        for (const auto& a : s.answers) {
            db.Run("INSERT INTO answers (guid, seq, task_id, pool_idx, outcome, difficulty, discrimination, guessing,"
                   " new_ability, memento) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                   {s.guid, a.seq, a.taskId, a.poolIdx, a.outcome, a.difficulty, a.discrimination, a.guessing,
                    Optional(a.newAbility), std::int64_t{a.memento ? 1 : 0}});
        }
        tx.Commit();
        return StoreOutcome::Stored;
    });
}

std::vector<ExportRow> SessionStore::Export(const ExportFilter& filter) {
    return With([&](Database& db) {
        // The filters are bound values; a missing one is NULL and lets every row through.
        const Value ability = filter.abilityName ? Value(*filter.abilityName) : Value();
        const Value since = filter.since ? Value(*filter.since) : Value();
        // The CAST gives PostgreSQL the type of a parameter that is otherwise only tested for
        // NULL. Each filter has two placeholders and is therefore bound twice. ISO texts sort by
        // time, so a since of 2026-12-24 lets through 2026-12-24T00:00:00.000Z and later.
        const auto result = db.Run(
            "SELECT s.guid, s.ability_name, s.profile_id, s.created_at, s.received_at, a.seq, a.task_id, a.outcome,"
            " a.difficulty, a.discrimination, a.guessing, a.new_ability, s.estimate, s.standard_error, s.method"
            " FROM answers a JOIN sessions s ON s.guid = a.guid"
            " WHERE a.outcome IN ('Success', 'Failed')"
            " AND (CAST(? AS TEXT) IS NULL OR s.ability_name = ?)"
            " AND (CAST(? AS TEXT) IS NULL OR s.received_at >= ?)"
            " ORDER BY s.received_at, s.guid, a.seq",
            {ability, ability, since, since});
        std::vector<ExportRow> rows;
        rows.reserve(result.rows.size());
        for (const auto& r : result.rows) {
            ExportRow row;
            // The indexes follow the SELECT list. Columns from 8 on stay cells, so a NULL stays
            // apart from an empty text.
            row.guid = r[0].value_or("");
            row.ability = r[1].value_or("");
            row.profileId = r[2].value_or("");
            row.createdAt = r[3].value_or("");
            row.receivedAt = r[4].value_or("");
            row.seq = std::stoll(r[5].value_or("0"));
            row.taskId = r[6].value_or("");
            row.outcome = r[7].value_or("");
            row.difficulty = r[8];
            row.discrimination = r[9];
            row.guessing = r[10];
            row.estimateAfter = r[11];
            row.estimate = r[12];
            row.standardError = r[13];
            row.method = r[14];
            rows.push_back(std::move(row));
        }
        return rows;
    });
}

Summary SessionStore::Summarise() {
    return With([&](Database& db) {
        Summary summary;
        const auto total = db.Run("SELECT COUNT(*) FROM sessions");
        summary.sessions = std::stoll(total.rows.at(0).at(0).value_or("0"));
        for (const auto& r :
             db.Run("SELECT ability_name, COUNT(*) FROM sessions GROUP BY ability_name ORDER BY ability_name").rows) {
            summary.perAbility.emplace_back(r[0].value_or(""), std::stoll(r[1].value_or("0")));
        }
        // The first ten characters of the ISO text are the day: 2026-12-24T12:35:00.000Z counts
        // for 2026-12-24.
        for (const auto& r : db.Run("SELECT SUBSTR(received_at, 1, 10) AS day, COUNT(*) FROM sessions"
                                    " GROUP BY SUBSTR(received_at, 1, 10) ORDER BY day")
                                 .rows) {
            summary.perDay.emplace_back(r[0].value_or(""), std::stoll(r[1].value_or("0")));
        }
        for (const auto& r : db.Run("SELECT estimate FROM sessions WHERE estimate IS NOT NULL").rows) {
            // The query leaves out NULL, so the cell can be read without a test.
            summary.finalEstimates.push_back(std::stod(*r[0]));
        }
        return summary;
    });
}

std::optional<std::string> SessionStore::Body(const std::string& guid) {
    return With([&](Database& db) -> std::optional<std::string> {
        const auto r = db.Run("SELECT body FROM sessions WHERE guid = ?", {guid});
        if (r.rows.empty()) return std::nullopt;
        return r.rows[0][0];
    });
}

std::int64_t SessionStore::SessionCount() {
    return With([&](Database& db) {
        return std::stoll(db.Run("SELECT COUNT(*) FROM sessions").rows.at(0).at(0).value_or("0"));
    });
}

std::string SessionStore::Kind() {
    // Borrows a connection only to ask it, so this can wait or fail like any query.
    return With([&](Database& db) { return db.Kind(); });
}

}  // namespace Spatium::Collector
