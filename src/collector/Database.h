#pragma once
// One connection to the collector's database, SQLite or PostgreSQL. Statements are written once
// with "?" placeholders; every value from outside travels as a bound parameter, never in the text.
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Spatium::Collector {

// A bound value: NULL, an integer, a real or a text.
using Value = std::variant<std::monostate, std::int64_t, double, std::string>;
// A column read back: NULL or its text.
using Cell = std::optional<std::string>;
using Row = std::vector<Cell>;

struct QueryResult {
    std::vector<Row> rows;
    std::int64_t changed = 0;  // rows inserted, updated or deleted
};

class DatabaseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Database {
public:
    virtual ~Database() = default;
    // Runs one statement; raises DatabaseError.
    virtual QueryResult Run(std::string_view sql, const std::vector<Value>& params = {}) = 0;
    // A write transaction; SQLite takes its write lock at once so two writers never dead-lock.
    virtual void Begin() = 0;
    void Commit() { Run("COMMIT"); }
    void Rollback() { Run("ROLLBACK"); }
    virtual std::string Kind() const = 0;  // "sqlite" or "postgresql"
};

// "sqlite:PATH" (or a plain path) or "postgresql://..." / "postgres://...".
std::unique_ptr<Database> OpenDatabase(const std::string& url);

std::unique_ptr<Database> OpenSqlite(const std::string& path);
std::unique_ptr<Database> OpenPostgres(const std::string& url);

// Rolls back unless committed.
class Transaction {
public:
    explicit Transaction(Database& db) : db_(db) { db_.Begin(); }
    ~Transaction() {
        if (!done_) {
            try {
                db_.Rollback();
            } catch (...) {
            }
        }
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void Commit() {
        db_.Commit();
        done_ = true;
    }

private:
    Database& db_;
    bool done_ = false;
};

}  // namespace Spatium::Collector
