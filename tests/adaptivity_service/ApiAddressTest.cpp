#include "adaptivity_service/ApiAddress.h"

#include <gtest/gtest.h>

namespace Spatium {
namespace {

TEST(ApiAddressTest, ParsesSchemeHostAndPort) {
    struct Case {
        const char* text;
        const char* url;
        const char* port;
    };
    const Case cases[] = {
        {"http://localhost", "http://localhost", "80"},
        {"https://data.example.org", "https://data.example.org", "443"},
        {"HTTP://Host-1.local:8080/", "http://Host-1.local", "8080"},
        {"http://127.0.0.1:65535", "http://127.0.0.1", "65535"},
        {"http://[::1]:9000", "http://[::1]", "9000"},
        {"https://[fe80::1]", "https://[fe80::1]", "443"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto parsed = ParseApiAddress(c.text);
        ASSERT_TRUE(parsed.has_value());
        EXPECT_EQ(parsed->url, c.url);
        EXPECT_EQ(parsed->port, c.port);
    }
    EXPECT_EQ(ParseApiAddress("http://localhost")->BaseAddress(), "http://localhost:80/api/");
}

TEST(ApiAddressTest, RejectsWhatIsNotSchemeHostAndPort) {
    const char* cases[] = {
        "", "localhost", "ftp://host", "file:///etc/passwd", "http://", "http://:80",
        "http://host:0", "http://host:65536", "http://host:12a", "http://host:", "http://user:secret@host",
        "http://host/api", "http://host?x=1", "http://ho st", "http://host\r\nX: y", "http://[::1",
        "http://[zz::1]",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        std::string error;
        EXPECT_FALSE(ParseApiAddress(text, &error).has_value());
        EXPECT_FALSE(error.empty());
    }
}

TEST(ApiAddressTest, CommandLineBeatsEnvironmentBeatsBuildDefault) {
    EXPECT_EQ(ResolveApiAddress("http://cli:1", "http://env:2").BaseAddress(), "http://cli:1/api/");
    EXPECT_EQ(ResolveApiAddress(std::nullopt, "https://env:2").BaseAddress(), "https://env:2/api/");
    // An invalid override is skipped, not half-applied.
    EXPECT_EQ(ResolveApiAddress("ftp://cli", "http://env:2").BaseAddress(), "http://env:2/api/");
    EXPECT_EQ(ResolveApiAddress(std::string(), std::nullopt).BaseAddress(), DefaultApiAddress().BaseAddress());
    // The scheme in any letter case, from either source.
    EXPECT_EQ(ResolveApiAddress("HTTP://cli:1", std::nullopt).BaseAddress(), "http://cli:1/api/");
    EXPECT_EQ(ResolveApiAddress(std::nullopt, "HTTPS://env:2").BaseAddress(), "https://env:2/api/");
}

// A build without an address sends nowhere; it never guesses one (a local server on port 80
// answering 200 would make the game delete sessions that nobody received).
TEST(ApiAddressTest, NoAddressAnywhereMeansNone) {
    if (std::string_view(SPATIUM_API_URL_DEFAULT).empty()) {
        EXPECT_TRUE(DefaultApiAddress().url.empty());
        EXPECT_TRUE(ResolveApiAddress(std::nullopt, std::nullopt).url.empty());
        EXPECT_TRUE(ResolveApiAddress("not an address", "ftp://x").url.empty());
    } else {
        EXPECT_EQ(DefaultApiAddress().BaseAddress(), ParseApiAddress(SPATIUM_API_URL_DEFAULT)->BaseAddress());
    }
}

}  // namespace
}  // namespace Spatium
