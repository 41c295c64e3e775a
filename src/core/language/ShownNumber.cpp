/*
 * Rewrites a number for German readers by changing its point to a comma, once IsPlainNumber has
 * accepted the whole text.
 */
#include "core/language/ShownNumber.h"

#include <cctype>

#include "core/language/LanguageHelper.h"

namespace Spatium {
namespace {

// Sign, digits, at most one point, an optional exponent: what the number formatters write.
bool IsPlainNumber(std::string_view text) {
    // One index moves through the parts, and the text passes if it ends up at the end: "-1.5E-7"
    // does, while "1.2.3" stops at its second point.
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    bool digits = false, point = false;
    for (; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (std::isdigit(c)) digits = true;
        else if (c == '.' && !point) point = true;
        else break;
    }
    // Refuses a lone sign or point; ".5" and "5." pass.
    if (!digits) return false;
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
        const std::size_t start = i;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
        // An exponent mark needs digits, so "3e+" is refused.
        if (i == start) return false;
    }
    return i == text.size();
}

}  // namespace

std::string ShownNumber(std::string_view cultureFree, Language language) {
    std::string text(cultureFree);
    if (language != Language::German || !IsPlainNumber(text)) return text;
    for (char& c : text) {
        if (c == '.') c = ',';
    }
    return text;
}

std::string ShownNumber(std::string_view cultureFree) { return ShownNumber(cultureFree, LanguageHelper::CurrentLanguage()); }

}  // namespace Spatium
