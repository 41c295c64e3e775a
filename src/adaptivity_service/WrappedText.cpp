/*
 * Puts a text into a fixed binary frame and takes it out again byte for byte. Both directions use
 * the same constant records; only the length groups and the text between them vary. The reader
 * walks the bytes once from the front and throws at the first mismatch.
 */
#include "adaptivity_service/WrappedText.h"

#include <array>
#include <cstdint>
#include <stdexcept>

namespace Spatium {
namespace {

constexpr std::array<unsigned char, 17> kHeader = {0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF,
                                                    0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
constexpr std::array<unsigned char, 5> kStringRecord = {0x06, 0x01, 0x00, 0x00, 0x00};
constexpr unsigned char kEnd = 0x0B;

[[noreturn]] void Malformed(const char* what) {
    throw std::invalid_argument(std::string("Not a wrapped save text: ") + what);
}

}  // namespace

std::string WrapText(std::string_view text) {
    std::string out(reinterpret_cast<const char*>(kHeader.data()), kHeader.size());
    out.append(reinterpret_cast<const char*>(kStringRecord.data()), kStringRecord.size());
    std::uint64_t length = text.size();
    // Seven bits a byte, lowest group first, high bit set while more follow: 300 becomes 0xAC
    // 0x02. Testing at the end gives an empty text its one zero byte.
    do {
        unsigned char byte = length & 0x7F;
        length >>= 7;
        if (length != 0) byte |= 0x80;
        out.push_back(static_cast<char>(byte));
    } while (length != 0);
    out.append(text);
    out.push_back(static_cast<char>(kEnd));
    return out;
}

std::string UnwrapText(std::string_view bytes) {
    const auto at = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    std::size_t pos = 0;
    // 17 + 5 + 2 = 24 bytes is the wrapping of an empty text; past this check both record loops
    // can index freely.
    if (bytes.size() < kHeader.size() + kStringRecord.size() + 2) Malformed("too short");
    for (unsigned char expected : kHeader) {
        if (at(pos++) != expected) Malformed("bad header");
    }
    for (unsigned char expected : kStringRecord) {
        if (at(pos++) != expected) Malformed("bad string record");
    }
    std::uint64_t length = 0;
    for (int shift = 0;; shift += 7) {
        // A 32-bit length takes at most five groups.
        if (shift > 28 || pos >= bytes.size()) Malformed("bad length");
        const unsigned char byte = at(pos++);
        length |= static_cast<std::uint64_t>(byte & 0x7F) << shift;
        if ((byte & 0x80) == 0) break;
    }
    // Only the end byte may follow the text: with 10 bytes left, 9 is the one length that passes.
    if (length > bytes.size() - pos || bytes.size() - pos - length != 1) Malformed("length does not fit");
    if (at(bytes.size() - 1) != kEnd) Malformed("no end record");
    return std::string(bytes.substr(pos, static_cast<std::size_t>(length)));
}

}  // namespace Spatium
