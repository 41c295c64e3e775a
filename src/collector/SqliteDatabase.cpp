// SQLite in one file, in WAL mode so the summary page and exports read while sessions arrive.
#include <sqlite3.h>

#include <charconv>

#include "collector/Database.h"

namespace Spatium::Collector {
namespace {

class SqliteDatabase final : public Database {
public:
    explicit SqliteDatabase(const std::string& path) {
        const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
        // A failed open normally still hands back a handle, which carries the error text and has
        // to be closed, so the reason is copied out first. The handle is null when SQLite could
        // not allocate it.
        if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
            std::string reason = db_ ? sqlite3_errmsg(db_) : "out of memory";
            sqlite3_close(db_);
            db_ = nullptr;
            throw DatabaseError("Cannot open the SQLite database " + path + ": " + reason);
        }
        // Several connections of this and other processes share the file; writers wait their turn.
        sqlite3_busy_timeout(db_, 30000);
        Run("PRAGMA journal_mode=WAL", {});
        Run("PRAGMA synchronous=NORMAL", {});
        // WAL mode is remembered in the file, but foreign key checks and the synchronous level
        // belong to the connection and must be set on each new one.
        Run("PRAGMA foreign_keys=ON", {});
    }
    ~SqliteDatabase() override { sqlite3_close(db_); }

    // Runs one statement from start to end and returns its rows as text cells. Text after the
    // first statement in `sql` is not executed, so callers pass one statement per call.
    QueryResult Run(std::string_view sql, const std::vector<Value>& params) override {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &stmt, nullptr) != SQLITE_OK) {
            throw DatabaseError(std::string("SQLite: ") + sqlite3_errmsg(db_));
        }
        // Finalizes the statement on every way out, including the throws below; their messages are
        // built before this destructor runs.
        struct Finalize {
            sqlite3_stmt* s;
            ~Finalize() { sqlite3_finalize(s); }
        } finalize{stmt};
        for (std::size_t i = 0; i < params.size(); ++i) {
            // SQLite counts parameters from 1, so params[0] binds to index 1.
            const int index = static_cast<int>(i + 1);
            const Value& v = params[i];
            int rc = SQLITE_OK;
            if (std::holds_alternative<std::monostate>(v)) {
                rc = sqlite3_bind_null(stmt, index);
            } else if (const auto* n = std::get_if<std::int64_t>(&v)) {
                rc = sqlite3_bind_int64(stmt, index, *n);
            } else if (const auto* d = std::get_if<double>(&v)) {
                rc = sqlite3_bind_double(stmt, index, *d);
            } else {
                const auto& s = std::get<std::string>(v);
                rc = sqlite3_bind_text64(stmt, index, s.data(), s.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
            }
            if (rc != SQLITE_OK) throw DatabaseError(std::string("SQLite: ") + sqlite3_errmsg(db_));
        }
        QueryResult result;
        for (;;) {
            const int rc = sqlite3_step(stmt);
            if (rc == SQLITE_DONE) break;
            if (rc != SQLITE_ROW) throw DatabaseError(std::string("SQLite: ") + sqlite3_errmsg(db_));
            Row row;
            const int columns = sqlite3_column_count(stmt);
            for (int c = 0; c < columns; ++c) {
                const int type = sqlite3_column_type(stmt, c);
                if (type == SQLITE_NULL) {
                    row.emplace_back();
                } else if (type == SQLITE_FLOAT) {
                    // SQLite's own text keeps 15 digits; the shortest exact form loses nothing.
                    char buffer[32];
                    // The longest double in this form takes 24 characters, so 32 are enough. No
                    // terminating zero is written, hence the length from r.ptr.
                    const auto r = std::to_chars(buffer, buffer + sizeof buffer, sqlite3_column_double(stmt, c));
                    row.emplace_back(std::string(buffer, r.ptr));
                } else {
                    // Integers arrive here too and become decimal text. The text is fetched before
                    // its byte count, because the conversion settles that count.
                    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
                    row.emplace_back(std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, c))));
                }
            }
            result.rows.push_back(std::move(row));
        }
        // SQLite keeps this count from the last INSERT, UPDATE or DELETE, so it means nothing
        // after a SELECT.
        result.changed = sqlite3_changes64(db_);
        return result;
    }

    // Takes the write lock at once. A plain BEGIN that reads first and writes later can be refused
    // as busy without waiting for the timeout.
    void Begin() override { Run("BEGIN IMMEDIATE", {}); }
    std::string Kind() const override { return "sqlite"; }

private:
    sqlite3* db_ = nullptr;
};

}  // namespace

std::unique_ptr<Database> OpenSqlite(const std::string& path) { return std::make_unique<SqliteDatabase>(path); }

}  // namespace Spatium::Collector
