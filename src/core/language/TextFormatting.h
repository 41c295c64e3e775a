#pragma once
// The text transformations applied to looked-up texts. Kept apart from the file handling so they
// can be checked on their own.
#include <span>
#include <string>
#include <string_view>

namespace Spatium {

// Replaces every occurrence of `from` by `to`; inserted text is not searched again.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to);

// The escape sequences of the language files, in this order: backslash-n becomes a line feed,
// "\u003C" becomes "<" and "\u003E" becomes ">".
std::string DecodeTextEscapes(std::string text);

// For i = 0, 1, ...: every "{i}" becomes replaces[i]. A replacement that itself holds a later
// placeholder is filled again by the later step.
std::string FillPlaceholders(std::string text, std::span<const std::string> replaces);

}  // namespace Spatium
