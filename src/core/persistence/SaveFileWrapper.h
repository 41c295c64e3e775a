#pragma once
// The one-string binary wrapper around the JSON text of every save file (profiles, settings, item
// windows, queued sessions). All integers little-endian:
//   header record  00 | 01 00 00 00 | FF FF FF FF | 01 00 00 00 | 00 00 00 00
//   string record  06 | 01 00 00 00 | length of the UTF-8 text in 7-bit groups, low group first,
//                  high bit on every byte but the last | the UTF-8 bytes
//   end record     0B
#include <filesystem>
#include <string>
#include <string_view>

namespace Spatium::SaveFileWrapper {

std::string Wrap(std::string_view text);

// The wrapped text. Raises std::invalid_argument for anything but exactly the shape above
// (nothing may follow the end record).
std::string Unwrap(std::string_view bytes);

// Wraps the text and replaces the file atomically: a crash leaves the old or the new file.
// Raises std::filesystem::filesystem_error when it cannot be written; the old file then stays.
void Write(const std::filesystem::path& path, std::string_view text);

// Reads the file and unwraps it. Raises std::filesystem::filesystem_error when it cannot be read
// and std::invalid_argument when it is not a wrapped text.
std::string Read(const std::filesystem::path& path);

}  // namespace Spatium::SaveFileWrapper
