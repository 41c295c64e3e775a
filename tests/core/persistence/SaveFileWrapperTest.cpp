// The one-string binary wrapper of every save file.
#include <gtest/gtest.h>

#include <string>

#include "core/persistence/SaveFileWrapper.h"
#include "engine/platform/FileHelpers.h"
#include "TestFolder.h"

namespace {

using namespace Spatium;

// Checks the byte layout around a saved text: a 17-byte header, a 5-byte record start, a length of
// variable size, the text and one end byte. Wrap and Unwrap are tested as inverses in memory,
// Write and Read do the same through a file. Unwrap accepts exactly this layout and throws for the
// other shapes tried here.
const std::string kGolden = std::string(SPATIUM_SOURCE_DIR) + "/tests/core/persistence/golden/";

TEST(SaveFileWrapperTest, BytesMatchTheGoldenFile) {
    const std::string text = Engine::ReadFile(kGolden + "wrapped_profile.json");
    const std::string golden = Engine::ReadFile(kGolden + "wrapped_profile.bin");
    // Checked against stored bytes in both directions, since a round trip alone would miss a
    // change made to both sides.
    EXPECT_EQ(SaveFileWrapper::Wrap(text), golden);
    EXPECT_EQ(SaveFileWrapper::Unwrap(golden), text);
}

TEST(SaveFileWrapperTest, LengthTakesOneByteMoreEverySevenBits) {
    for (std::size_t length : {0u, 1u, 127u, 128u, 16383u, 16384u, 2097152u}) {
        SCOPED_TRACE(length);
        const std::string text(length, 'a');
        const std::string bytes = SaveFileWrapper::Wrap(text);
        // Seven bits per byte: 127 fits in one, 128 needs two, 16384 (2^14) three and 2097152
        // (2^21) four.
        const std::size_t lengthBytes = length < 128 ? 1 : length < 16384 ? 2 : length < 2097152 ? 3 : 4;
        EXPECT_EQ(bytes.size(), 17 + 5 + lengthBytes + length + 1);
        EXPECT_EQ(SaveFileWrapper::Unwrap(bytes), text);
    }
    // 300 is 2 * 128 + 44. The low part comes first with the continuation bit set, 44 + 128 =
    // 0xAC, then 2.
    EXPECT_EQ(SaveFileWrapper::Wrap(std::string(300, 'x')).substr(22, 2), "\xAC\x02");
}

TEST(SaveFileWrapperTest, AnyOtherShapeIsRefused) {
    const std::string good = SaveFileWrapper::Wrap("{}");  // 17 + 5 + 1 + 2 + 1 bytes
    auto with = [&](std::size_t at, char byte) {
        std::string bytes = good;
        bytes[at] = byte;
        return bytes;
    };
    const std::string head = good.substr(0, 22);
    // Offsets follow from good: length at 22, text at 23 and 24, end byte at 25. A length of 5
    // asks for more than the 3 bytes left; a length of 1 puts "}" where the end byte belongs.
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"header only", good.substr(0, 17)},
        {"first byte", with(0, '\x01')},
        {"header -1", with(5, '\xFE')},
        {"record type", with(17, '\x07')},
        {"object id", with(18, '\x02')},
        {"length beyond the data", with(22, '\x05')},
        {"length shorter than the text", with(22, '\x01')},
        {"no end record", good.substr(0, good.size() - 1)},
        {"wrong end record", with(good.size() - 1, '\x0C')},
        {"bytes after the end", good + '\x0B'},
        {"six length bytes", head + "\x80\x80\x80\x80\x80\x01" + "\x0B"},
        {"length above 31 bits", head + "\xFF\xFF\xFF\xFF\x0F" + "\x0B"},
        {"length cut short", head + "\x80"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_THROW(SaveFileWrapper::Unwrap(c.bytes), std::invalid_argument);
    }
}

TEST(SaveFileWrapperTest, WriteReplacesAndReadUnwraps) {
    Testing::TestFolder folder;
    const auto file = folder.Path() / "GameSettings.pso";
    SaveFileWrapper::Write(file, "{\"a\":1}");
    SaveFileWrapper::Write(file, "{\"a\":2}");
    EXPECT_EQ(SaveFileWrapper::Read(file), "{\"a\":2}");
    // Only the target file may remain, so writing must leave no helper file behind.
    EXPECT_EQ(Testing::FileNames(folder.Path()), std::vector<std::string>{"GameSettings.pso"});
    EXPECT_THROW(SaveFileWrapper::Read(folder.Path() / "missing.pso"), std::filesystem::filesystem_error);
}

}  // namespace
