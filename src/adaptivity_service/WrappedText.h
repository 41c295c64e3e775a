#pragma once
// The one-string binary wrapper around the JSON text of every save file: a 17-byte header record,
// a string record (0x06, 32-bit 1, 7-bit length, UTF-8 bytes) and the end byte 0x0B.
#include <string>
#include <string_view>

namespace Spatium {

std::string WrapText(std::string_view text);

// The wrapped text; raises std::invalid_argument for anything but exactly that shape.
std::string UnwrapText(std::string_view bytes);

}  // namespace Spatium
