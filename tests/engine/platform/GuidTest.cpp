/*
 * Checks which texts count as a GUID and that new ones follow the random version 4 layout. The
 * generator test relies on the same checker, then looks at the digits the checker does not
 * restrict.
 */
#include "engine/platform/Guid.h"

#include <gtest/gtest.h>

#include <set>

TEST(IsGuid, OnlyTheStandardForm) {
    EXPECT_TRUE(Engine::IsGuid("0f8fad5b-d9cb-469f-a165-70867728950e"));
    EXPECT_TRUE(Engine::IsGuid("0F8FAD5B-D9CB-469F-A165-70867728950E"));
    const char* bad[] = {
        "",
        "0f8fad5bd9cb469fa16570867728950e",         // no hyphens
        "{0f8fad5b-d9cb-469f-a165-70867728950e}",   // braces
        "0f8fad5b_d9cb_469f_a165_70867728950e",     // the file-name form
        "0f8fad5b-d9cb-469f-a165-70867728950",      // short
        "0f8fad5b-d9cb-469f-a165-70867728950e0",    // long
        "0f8fad5g-d9cb-469f-a165-70867728950e",     // not hexadecimal
        "../../../../etc/passwd-aaaa-bbbb-cccc",
        "0f8fad5b-d9cb-469f-a16-570867728950e",     // groups shifted
    };
    for (const char* text : bad) EXPECT_FALSE(Engine::IsGuid(text)) << text;
}

TEST(NewGuid, IsStandardVersion4AndDistinct) {
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        const std::string guid = Engine::NewGuid();
        ASSERT_TRUE(Engine::IsGuid(guid)) << guid;
        // Index 14 opens the third group (8 + 1 + 4 + 1) and holds the version.
        EXPECT_EQ(guid[14], '4');
        // Index 19 opens the fourth group; its top two bits must be 10, which leaves 8, 9, a or b.
        EXPECT_NE(std::string("89ab").find(guid[19]), std::string::npos);
        EXPECT_TRUE(seen.insert(guid).second);
    }
}
