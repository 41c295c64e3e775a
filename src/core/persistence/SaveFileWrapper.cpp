/*
 * Packs a text between a fixed byte prefix and a one-byte terminator, and takes it out again. Wrap
 * builds the bytes and Write passes them to the atomic file writer; Read passes a file's bytes to
 * Unwrap, which walks them with one cursor in the order Wrap appended them. A failed check ends in
 * Malformed, so a caller gets the complete text or an exception.
 */
#include "core/persistence/SaveFileWrapper.h"

#include <array>
#include <cstdint>
#include <stdexcept>

#include "engine/platform/FileHelpers.h"

namespace Spatium::SaveFileWrapper {
namespace {

constexpr std::array<unsigned char, 17> kHeaderRecord = {0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF,
                                                         0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
constexpr std::array<unsigned char, 5> kStringRecordStart = {0x06, 0x01, 0x00, 0x00, 0x00};
constexpr unsigned char kEndRecord = 0x0B;
// A length is a 32-bit signed number: at most five groups, the last holding bits 28 to 30.
constexpr int kMaxLengthBytes = 5;
constexpr std::uint64_t kMaxLength = 0x7FFFFFFF;

[[noreturn]] void Malformed(const std::string& what) {
    throw std::invalid_argument("Not a wrapped save text: " + what);
}

// Moves pos past the expected bytes only if all of them match. pos must not exceed bytes.size(),
// or the unsigned subtraction would wrap.
void Expect(std::string_view bytes, std::size_t& pos, const unsigned char* expected, std::size_t count,
            const char* what) {
    if (bytes.size() - pos < count) Malformed(std::string(what) + " is cut short");
    for (std::size_t i = 0; i < count; ++i) {
        // Without the cast a signed char holding 0xFF would compare as -1 and never equal 255.
        if (static_cast<unsigned char>(bytes[pos + i]) != expected[i]) Malformed(std::string("bad ") + what);
    }
    pos += count;
}

}  // namespace

std::string Wrap(std::string_view text) {
    if (text.size() > kMaxLength) throw std::length_error("Save text too long for the wrapper");
    std::string out;
    out.reserve(kHeaderRecord.size() + kStringRecordStart.size() + kMaxLengthBytes + text.size() + 1);
    out.append(reinterpret_cast<const char*>(kHeaderRecord.data()), kHeaderRecord.size());
    out.append(reinterpret_cast<const char*>(kStringRecordStart.data()), kStringRecordStart.size());
    std::uint64_t length = text.size();
    // The loop runs at least once, so an empty text still gets a length byte of 0. A length of 300
    // becomes AC 02: the low group 44 with the high bit set, then 2.
    do {
        auto group = static_cast<unsigned char>(length & 0x7F);
        length >>= 7;
        if (length != 0) group |= 0x80;
        out.push_back(static_cast<char>(group));
    } while (length != 0);
    out.append(text);
    out.push_back(static_cast<char>(kEndRecord));
    return out;
}

std::string Unwrap(std::string_view bytes) {
    std::size_t pos = 0;
    Expect(bytes, pos, kHeaderRecord.data(), kHeaderRecord.size(), "header record");
    Expect(bytes, pos, kStringRecordStart.data(), kStringRecordStart.size(), "string record");
    std::uint64_t length = 0;
    for (int i = 0;; ++i) {
        if (i == kMaxLengthBytes) Malformed("length has too many bytes");
        if (pos == bytes.size()) Malformed("length is cut short");
        const auto group = static_cast<unsigned char>(bytes[pos++]);
        // The fifth group is shifted by 28 and can reach bit 34, so the sum needs 64 bits for the
        // range check below to see it.
        length |= static_cast<std::uint64_t>(group & 0x7F) << (7 * i);
        if ((group & 0x80) == 0) break;
    }
    if (length > kMaxLength) Malformed("length out of range");
    // Compared with the bytes that remain, because substr would quietly return a shorter text.
    if (length > bytes.size() - pos) Malformed("text is cut short");
    std::string text(bytes.substr(pos, static_cast<std::size_t>(length)));
    pos += static_cast<std::size_t>(length);
    // Has to come before the next line reads bytes[pos].
    if (pos == bytes.size()) Malformed("no end record");
    if (static_cast<unsigned char>(bytes[pos]) != kEndRecord) Malformed("bad end record");
    if (pos + 1 != bytes.size()) Malformed("bytes after the end record");
    return text;
}

void Write(const std::filesystem::path& path, std::string_view text) {
    Engine::WriteFileAtomically(path, Wrap(text));
}

std::string Read(const std::filesystem::path& path) { return Unwrap(Engine::ReadFile(path)); }

}  // namespace Spatium::SaveFileWrapper
