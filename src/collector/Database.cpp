/*
 * Picks the backend by the address prefix: "sqlite:data.db" opens data.db, a plain path opens as
 * SQLite, and an unknown scheme raises DatabaseError.
 */
#include "collector/Database.h"

namespace Spatium::Collector {

std::unique_ptr<Database> OpenDatabase(const std::string& url) {
    if (url.starts_with("postgresql://") || url.starts_with("postgres://")) return OpenPostgres(url);
    if (url.starts_with("sqlite:")) return OpenSqlite(url.substr(7));
    if (url.find("://") != std::string::npos) throw DatabaseError("Unknown database address: " + url);
    return OpenSqlite(url);
}

}  // namespace Spatium::Collector
