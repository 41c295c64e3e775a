#pragma once
// The databases the collector tests run over: a fresh SQLite file, or a fresh database in one
// throw-away PostgreSQL cluster shared by the test program.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>

#include "TempPostgres.h"
#include "collector/Database.h"
#include "support/TempFolder.h"

namespace Spatium::Testing {

inline TempPostgres* SharedPostgres() {
    static std::unique_ptr<TempPostgres> cluster = [] {
        return TempPostgres::BinDir() ? std::make_unique<TempPostgres>() : nullptr;
    }();
    return cluster.get();
}

// Gives each test its own empty database; `backend` is "sqlite" or "postgresql".
class BackendDatabase {
public:
    explicit BackendDatabase(const std::string& backend) {
        if (backend == "sqlite") {
            url = "sqlite:" + (folder / "sessions.db").string();
            return;
        }
        TempPostgres* cluster = SharedPostgres();
        if (!cluster) return;
        static std::atomic<int> next{0};
        const std::string name = "collector_test_" + std::to_string(getpid()) + "_" + std::to_string(next++);
        // The name is made here from digits; CREATE DATABASE takes no parameters.
        Collector::OpenDatabase(cluster->Url())->Run("CREATE DATABASE " + name);
        url = cluster->Url(name);
    }
    // Empty when PostgreSQL is not installed.
    std::string url;
    Engine::Testing::TempFolder folder;
};

#define SPATIUM_SKIP_WITHOUT_DATABASE(db)                                                              \
    if ((db).url.empty()) GTEST_SKIP() << "PostgreSQL server binaries (initdb, pg_ctl) not found under " \
                                          "/usr/lib/postgresql/*/bin; scripts/setup installs them"

}  // namespace Spatium::Testing
