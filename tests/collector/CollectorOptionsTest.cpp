// The command line of spatium-collector.
#include <gtest/gtest.h>

#include "CollectorOptions.h"

namespace Spatium::CollectorTool {
namespace {

TEST(CollectorOptionsTest, DefaultsListenOnLoopbackOverSqlite) {
    const Options o = ParseOptions({});
    EXPECT_EQ(o.host, "127.0.0.1");
    EXPECT_EQ(o.port, 8080);
    // With a start of 0, rfind can match at index 0 alone, so this tests the prefix and leaves the
    // path after it open.
    EXPECT_EQ(o.db.rfind("sqlite:", 0), 0u);
    EXPECT_FALSE(o.exportMode);
}

TEST(CollectorOptionsTest, ReadsServeAndExportArguments) {
    const Options serve = ParseOptions({"--listen", "[::1]:9000", "--db", "postgresql://h/db", "--connections", "3", "--threads", "40"});
    EXPECT_EQ(serve.threads, 40);
    // The brackets around an IPv6 host set its colons apart from the port and are not part of the
    // host.
    EXPECT_EQ(serve.host, "::1");
    EXPECT_EQ(serve.port, 9000);
    EXPECT_EQ(serve.db, "postgresql://h/db");
    EXPECT_EQ(serve.connections, 3);
    const Options out = ParseOptions({"export", "--format", "json", "--ability", "UFO_MODE2D_XY", "--since", "2026-12-01"});
    EXPECT_TRUE(out.exportMode);
    EXPECT_EQ(out.format, Collector::ExportFormat::Json);
    EXPECT_EQ(out.ability, "UFO_MODE2D_XY");
    EXPECT_EQ(out.since, "2026-12-01");
}

TEST(CollectorOptionsTest, RefusesBadArguments) {
    // A port past 65535 or with a trailing letter is refused, not cut down to a usable number. An
    // option of the other mode is an error too: --format without export, --listen with it. "--db"
    // stands last, so its value is missing.
    const std::vector<std::vector<std::string>> cases = {
        {"--listen", "8080"},          {"--listen", "host:99999"},  {"--listen", "host:80x"},
        {"--db"},                      {"--connections", "0"},      {"--format", "csv"},
        {"export", "--format", "xml"}, {"export", "--ability", "NOPE"}, {"export", "--since", "yesterday"},
        {"export", "--listen", "127.0.0.1:1"}, {"--verbose"},
    };
    for (const auto& args : cases) {
        EXPECT_THROW(ParseOptions(args), UsageError) << ::testing::PrintToString(args);
    }
}

}  // namespace
}  // namespace Spatium::CollectorTool
