// PostgreSQL through libpq. Several collector processes may share one database: each statement
// carries its values as parameters, and the schema's unique session key settles races.
#include <libpq-fe.h>

#include <charconv>
#include <cstdio>

#include "collector/Database.h"

namespace Spatium::Collector {
namespace {

// "?" placeholders become $1, $2, ... (our own statement texts hold no "?" elsewhere).
std::string Numbered(std::string_view sql) {
    // For example "a = ? AND b = ?" becomes "a = $1 AND b = $2"; a value used twice needs two
    // placeholders and is passed twice.
    std::string out;
    int n = 0;
    for (char c : sql) {
        if (c == '?') {
            out += '$';
            out += std::to_string(++n);
        } else {
            out += c;
        }
    }
    return out;
}

std::string ToText(const Value& v) {
    if (const auto* n = std::get_if<std::int64_t>(&v)) return std::to_string(*n);
    if (const auto* d = std::get_if<double>(&v)) {
        char buffer[32];
        // Without a precision, to_chars writes the shortest text that reads back as the same
        // double, such as 0.1, whatever the locale. It adds no terminator, so the string is built
        // up to r.ptr.
        const auto r = std::to_chars(buffer, buffer + sizeof buffer, *d);
        return std::string(buffer, r.ptr);
    }
    return std::get<std::string>(v);
}

class PostgresDatabase final : public Database {
public:
    explicit PostgresDatabase(const std::string& url) : conn_(PQconnectdb(url.c_str())) {
        if (PQstatus(conn_) != CONNECTION_OK) {
            std::string reason = conn_ ? PQerrorMessage(conn_) : "out of memory";
            // The destructor does not run when a constructor throws, so the connection is closed
            // here, after its message has been copied.
            PQfinish(conn_);
            conn_ = nullptr;
            while (!reason.empty() && (reason.back() == '\n' || reason.back() == ' ')) reason.pop_back();
            throw DatabaseError("Cannot connect to PostgreSQL: " + reason);
        }
        Run("SET client_min_messages TO warning", {});
    }
    ~PostgresDatabase() override { PQfinish(conn_); }

    QueryResult Run(std::string_view sql, const std::vector<Value>& params) override {
        const std::string text = Numbered(sql);
        std::vector<std::string> storage;
        // The pointers in values lead into these strings, and short strings keep their characters
        // inside the object. Without the reserve a growing vector would move them and leave
        // earlier pointers dangling.
        storage.reserve(params.size());
        std::vector<const char*> values;
        for (const auto& p : params) {
            if (std::holds_alternative<std::monostate>(p)) {
                values.push_back(nullptr);
            } else {
                storage.push_back(ToText(p));
                values.push_back(storage.back().c_str());
            }
        }
        PGresult* res = PQexecParams(conn_, text.c_str(), static_cast<int>(params.size()), nullptr, values.data(),
                                     nullptr, nullptr, 0);
        struct Clear {
            PGresult* r;
            ~Clear() { PQclear(r); }
        } clear{res};
        const auto status = PQresultStatus(res);
        // COMMAND_OK is success without a row set, TUPLES_OK success with one, even an empty one.
        // A null result counts as a fatal error and takes this branch too.
        if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
            std::string reason = PQerrorMessage(conn_);
            while (!reason.empty() && (reason.back() == '\n' || reason.back() == ' ')) reason.pop_back();
            throw DatabaseError("PostgreSQL: " + reason);
        }
        QueryResult result;
        const int rows = PQntuples(res);
        const int columns = PQnfields(res);
        for (int r = 0; r < rows; ++r) {
            Row row;
            for (int c = 0; c < columns; ++c) {
                // PQgetvalue gives an empty string for NULL, so only this test tells NULL from
                // empty text.
                if (PQgetisnull(res, r, c)) {
                    row.emplace_back();
                } else {
                    row.emplace_back(std::string(PQgetvalue(res, r, c), static_cast<std::size_t>(PQgetlength(res, r, c))));
                }
            }
            result.rows.push_back(std::move(row));
        }
        const char* changed = PQcmdTuples(res);
        // The count is empty for statements such as BEGIN or CREATE TABLE, and stoll would throw
        // on it; changed then stays 0.
        if (changed && *changed) result.changed = std::stoll(changed);
        return result;
    }

    void Begin() override { Run("BEGIN", {}); }
    std::string Kind() const override { return "postgresql"; }

private:
    PGconn* conn_ = nullptr;
};

}  // namespace

std::unique_ptr<Database> OpenPostgres(const std::string& url) { return std::make_unique<PostgresDatabase>(url); }

}  // namespace Spatium::Collector
