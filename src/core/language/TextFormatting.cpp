/*
 * Edits texts through one left-to-right replace loop, on which both the escape decoding and the
 * placeholder filling are built.
 */
#include "core/language/TextFormatting.h"

namespace Spatium {

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    // An empty pattern is found at every position, so the loop would never end.
    if (from.empty()) return;
    std::size_t pos = text.find(from);
    while (pos != std::string::npos) {
        text.replace(pos, from.size(), to);
        // Without the skip, replacing "a" by "aa" would go on forever.
        pos = text.find(from, pos + to.size());
    }
}

std::string DecodeTextEscapes(std::string text) {
    ReplaceAll(text, "\\n", "\n");
    ReplaceAll(text, "\\u003C", "<");
    ReplaceAll(text, "\\u003E", ">");
    return text;
}

std::string FillPlaceholders(std::string text, std::span<const std::string> replaces) {
    for (std::size_t i = 0; i < replaces.size(); ++i) {
        ReplaceAll(text, "{" + std::to_string(i) + "}", replaces[i]);
    }
    return text;
}

}  // namespace Spatium
