/*
 * Pins the byte layout that WrapText puts around a string, and checks that UnwrapText gives the
 * string back and throws on bytes that deviate from that layout.
 */
#include "adaptivity_service/WrappedText.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace Spatium {
namespace {

TEST(WrappedTextTest, WrapsInTheOneStringLayout) {
    const std::string wrapped = WrapText("{}");
    // The length is passed explicitly because the literal contains zero bytes: 17 of header, 5 of
    // record start, 1 of length, 2 of text and 1 end byte.
    const std::string expected("\x00\x01\x00\x00\x00\xFF\xFF\xFF\xFF\x01\x00\x00\x00\x00\x00\x00\x00"
                               "\x06\x01\x00\x00\x00\x02{}\x0B",
                               26);
    EXPECT_EQ(wrapped, expected);
    // 300 bytes need two length groups: 0xAC 0x02.
    const std::string long_(300, 'a');
    // Seven bits per byte, lowest first: 300 = 44 + 2 * 128, and 44 with the continuation bit 0x80
    // is 0xAC.
    const std::string wrappedLong = WrapText(long_);
    EXPECT_EQ(static_cast<unsigned char>(wrappedLong[22]), 0xACu);
    EXPECT_EQ(static_cast<unsigned char>(wrappedLong[23]), 0x02u);
    EXPECT_EQ(UnwrapText(wrappedLong), long_);
    EXPECT_EQ(UnwrapText(WrapText("")), "");
    EXPECT_EQ(UnwrapText(WrapText("Grüße")), "Grüße");
}

TEST(WrappedTextTest, RejectsAnyOtherShape) {
    const std::string good = WrapText("{\"a\":1}");
    std::string badHeader = good;
    badHeader[0] = 0x01;
    std::string badRecord = good;
    badRecord[17] = 0x07;
    // Claims 127 bytes of text where 7 follow.
    std::string longer = good;
    longer[22] = 0x7F;
    std::string noEnd = good;
    noEnd.back() = 0x0C;
    const std::string cases[] = {"", "{\"a\":1}", good.substr(0, good.size() - 1), good + '\x0B',
                                 badHeader, badRecord, longer, noEnd};
    for (const std::string& bytes : cases) {
        EXPECT_THROW((void)UnwrapText(bytes), std::invalid_argument);
    }
}

}  // namespace
}  // namespace Spatium
