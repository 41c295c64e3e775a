// The build's sound generator: every recording the table names, as a valid WAV, the same on each run.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "audio/Sound.h"

namespace Spatium {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty vector, not an error, so callers check the size
// first.
std::vector<char> Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Reads four bytes, lowest first; the caller makes sure that at + 3 is inside b. The step through
// unsigned char matters where char is signed: 48000 is stored as 80 BB 00 00 in hex, and a
// sign-extended 80 would set all the higher bits.
std::uint32_t U32(const std::vector<char>& b, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

TEST(SoundGenTest, WritesEveryTableRecordingTheSameOnEachRun) {
    const fs::path folder = fs::temp_directory_path() / ("spatium_soundgen_" + std::to_string(::getpid()));
    const std::string command = std::string("\"") + SPATIUM_SOUNDGEN + "\" \"" + folder.string() + "\"";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const fs::path built = SPATIUM_BINARY_DIR "/assets/sounds";
    for (const Sound& s : DefaultSoundTable()) {
        SCOPED_TRACE(s.Name);
        const std::vector<char> fresh = Bytes(folder / s.Clip);
        // Stops here on a missing or header-only file, since the reads below use fixed offsets up
        // to byte 43.
        ASSERT_GT(fresh.size(), 44u);
        // The build's own output serves as the other run, so any change between runs shows as a
        // byte difference.
        EXPECT_EQ(fresh, Bytes(built / s.Clip));
        EXPECT_EQ(std::string(fresh.data(), 4), "RIFF");
        EXPECT_EQ(std::string(fresh.data() + 8, 8), "WAVEfmt ");
        EXPECT_EQ(U32(fresh, 24), 48000u);
        // The samples must fill the file right after the 44 header bytes, with no further chunk
        // behind them.
        const std::uint32_t dataBytes = U32(fresh, 40);
        EXPECT_EQ(dataBytes + 44, fresh.size());
        // Short effects; the music a loop of some seconds.
        const double seconds = dataBytes / 2.0 / 48000.0;
        if (s.Loop) {
            EXPECT_GE(seconds, 4.0);
        } else {
            EXPECT_GE(seconds, 0.2);
            EXPECT_LE(seconds, 2.0);
        }
    }
    fs::remove_all(folder);
}

// Without an argument the generator must fail, and also for a folder under /proc, where not even
// root can create one.
TEST(SoundGenTest, RefusesAMissingOrUnwritableFolder) {
    const std::string usage = std::string("\"") + SPATIUM_SOUNDGEN + "\" >/dev/null 2>&1";
    EXPECT_NE(std::system(usage.c_str()), 0);
    const std::string unwritable = std::string("\"") + SPATIUM_SOUNDGEN + "\" /proc/spatium_sounds >/dev/null 2>&1";
    EXPECT_NE(std::system(unwritable.c_str()), 0);
}

}  // namespace
}  // namespace Spatium
