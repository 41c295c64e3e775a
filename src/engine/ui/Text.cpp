/*
 * Turns UTF-8 text with simple colour and bold tags into positioned lines and draws them through
 * ImGui, with an optional caret. RichText::Parse splits the text into styled spans, Layout breaks
 * those into measured pieces on lines, and Draw aligns the lines in the rectangle. Layout works in
 * canvas units; scaling to pixels happens when fonts are fetched and when Draw submits geometry.
 * PreferredSize uses the same Layout, so its measurements follow the same wrapping rules.
 */
#include "engine/ui/Text.h"

#include <cctype>
#include <cfloat>
#include <cstdlib>
#include <algorithm>
#include <map>

#include <imgui.h>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFonts.h"

namespace Engine {
namespace {

// Decodes one code point; invalid bytes come out as U+FFFD, one byte at a time.
char32_t Decode(const std::string& s, std::size_t& i) {
    // The index must be inside the string on entry and moves forward by at least one byte, so
    // loops over the text end.
    const auto b = static_cast<unsigned char>(s[i]);
    int extra = 0;
    char32_t cp = 0;
    if (b < 0x80) { ++i; return b; }
    // The lead byte gives the number of following bytes and the top bits of the code point. For C3
    // A9 that is one more byte and the bits 3, and the loop makes (3 << 6) | 0x29 = 0xE9.
    if ((b & 0xE0) == 0xC0) { extra = 1; cp = b & 0x1F; }
    else if ((b & 0xF0) == 0xE0) { extra = 2; cp = b & 0x0F; }
    else if ((b & 0xF8) == 0xF0) { extra = 3; cp = b & 0x07; }
    else { ++i; return 0xFFFD; }
    for (int k = 1; k <= extra; ++k) {
        // A sequence cut off by the end of the string, or broken by a wrong byte, skips only its
        // lead byte. The bytes after it are then decoded afresh, so a valid character following
        // the damage is kept.
        if (i + k >= s.size()) { ++i; return 0xFFFD; }
        const auto c = static_cast<unsigned char>(s[i + k]);
        if ((c & 0xC0) != 0x80) { ++i; return 0xFFFD; }
        cp = (cp << 6) | (c & 0x3F);
    }
    i += extra + 1;
    return cp;
}

// The reverse of Decode: the size of the code point picks one to four bytes, so 0xE9 is written as
// C3 A9.
void Encode(char32_t cp, std::string& out) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

const std::map<std::string, glm::vec4>& NamedColors() {
    static const std::map<std::string, glm::vec4> colors{
        {"black", {0, 0, 0, 1}},        {"white", {1, 1, 1, 1}},          {"red", {1, 0, 0, 1}},
        {"green", {0, 0.5f, 0, 1}},     {"blue", {0, 0, 1, 1}},           {"yellow", {1, 0.92f, 0.016f, 1}},
        {"orange", {1, 0.65f, 0, 1}},   {"grey", {0.5f, 0.5f, 0.5f, 1}},  {"gray", {0.5f, 0.5f, 0.5f, 1}},
        {"cyan", {0, 1, 1, 1}},         {"magenta", {1, 0, 1, 1}},        {"purple", {0.5f, 0, 0.5f, 1}},
        {"lightblue", {0.68f, 0.85f, 0.9f, 1}},
    };
    return colors;
}

}  // namespace

std::size_t Utf16Length(const std::string& text) {
    std::size_t n = 0;
    // Code points from 0x10000 up need a surrogate pair in UTF-16 and count as two units.
    for (std::size_t i = 0; i < text.size();) n += Decode(text, i) >= 0x10000 ? 2 : 1;
    return n;
}

// Works on code points without using the locale. The result can differ in byte length from the
// input, so byte offsets into one don't fit the other.
std::string ToUpperUtf8(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        char32_t cp = Decode(text, i);
        if (cp >= 'a' && cp <= 'z') cp -= 0x20;
        else if (cp == 0x00DF) { out += "SS"; continue; }
        else if (cp >= 0x00E0 && cp <= 0x00FE && cp != 0x00F7) cp -= 0x20;
        else if (cp == 0x00FF) cp = 0x0178;
        else if ((cp >= 0x0100 && cp <= 0x0137) || (cp >= 0x014A && cp <= 0x0177)) { if (cp & 1) --cp; }
        else if ((cp >= 0x0139 && cp <= 0x0148) || (cp >= 0x0179 && cp <= 0x017E)) { if (!(cp & 1)) --cp; }
        else if (cp == 0x017F) cp = 'S';
        Encode(cp, out);
    }
    return out;
}

namespace RichText {

std::optional<glm::vec4> ParseColor(const std::string& value) {
    std::string v = value;
    // Matching single or double quotes around the value are removed, so the quoted and bare forms
    // mean the same.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) v = v.substr(1, v.size() - 2);
    if (const auto it = NamedColors().find(v); it != NamedColors().end()) return it->second;
    if (!v.empty() && v[0] == '#' && (v.size() == 7 || v.size() == 9)) {
        for (std::size_t i = 1; i < v.size(); ++i) {
            // Checked by hand because strtoul would stop quietly at the first bad character and
            // return what it had read so far.
            if (!std::isxdigit(static_cast<unsigned char>(v[i]))) return std::nullopt;
        }
        const unsigned long n = std::strtoul(v.c_str() + 1, nullptr, 16);
        if (v.size() == 7) {
            // Six digits are red, green and blue with full opacity: #FF8000 gives 1, about 0.5 and
            // 0. Eight digits carry alpha in the last pair.
            return glm::vec4(((n >> 16) & 0xFF) / 255.0f, ((n >> 8) & 0xFF) / 255.0f, (n & 0xFF) / 255.0f, 1.0f);
        }
        return glm::vec4(((n >> 24) & 0xFF) / 255.0f, ((n >> 16) & 0xFF) / 255.0f, ((n >> 8) & 0xFF) / 255.0f,
                         (n & 0xFF) / 255.0f);
    }
    return std::nullopt;
}

std::vector<Span> Parse(const std::string& text) {
    std::vector<Span> spans;
    std::vector<glm::vec4> colors;
    int boldDepth = 0;
    std::string current;
    // Closes the current run with the style in force, so it must be called before a tag changes
    // the colour stack or the bold depth. Empty runs produce no span.
    auto flush = [&] {
        if (current.empty()) return;
        Span s;
        s.text = std::move(current);
        if (!colors.empty()) s.color = colors.back();
        s.bold = boldDepth > 0;
        spans.push_back(std::move(s));
        current.clear();
    };
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == '<') {
            const std::size_t close = text.find('>', i);
            if (close != std::string::npos) {
                const std::string tag = text.substr(i + 1, close - i - 1);
                bool known = true;
                // Bold is counted and colours are stacked, so nested tags return to the outer
                // style when closed. A closing tag with nothing open is dropped, and a tag left
                // open lasts to the end of the text.
                if (tag == "b") { flush(); ++boldDepth; }
                else if (tag == "/b") { flush(); if (boldDepth > 0) --boldDepth; }
                else if (tag == "/color") { flush(); if (!colors.empty()) colors.pop_back(); }
                else if (tag.rfind("color=", 0) == 0) {
                    const auto c = ParseColor(tag.substr(6));
                    if (c) { flush(); colors.push_back(*c); }
                    else known = false;
                } else {
                    known = false;
                }
                if (known) {
                    i = close + 1;
                    continue;
                }
            }
        }
        // An unknown tag gives up only its first character here and scanning goes on right behind
        // it, so in <<b> the first bracket is printed and the bold tag still works.
        current += text[i++];
    }
    flush();
    return spans;
}

// Returns what a reader would see; unknown tags remain because Parse treats them as text.
std::string Strip(const std::string& text) {
    std::string out;
    for (const Span& s : Parse(text)) out += s.text;
    return out;
}

}  // namespace RichText

float Text::Measure(const std::string& text, float size, bool isBold, float scale) {
    if (text.empty()) return 0.0f;
    // The font is fetched at its pixel size and the width divided by the scale again, so the
    // result is in canvas units but reflects the glyphs that are drawn.
    ImFont* font = UiFonts::Get(size * scale, isBold);
    if (!font) {
        std::size_t count = 0;
        for (std::size_t i = 0; i < text.size();) { Decode(text, i); ++count; }
        // Without a font the width is estimated per code point: four regular characters at size 20
        // count as 4 * 20 * 0.55 = 44.
        return static_cast<float>(count) * size * (isBold ? 0.6f : 0.55f);
    }
    const ImVec2 s = font->CalcTextSizeA(size * scale, FLT_MAX, 0.0f, text.c_str(), text.c_str() + text.size());
    return s.x / scale;
}

std::vector<Text::Line> Text::Layout(float maxWidth) const {
    const float scale = gameObject() ? rectTransform()->scaleFactor() : 1.0f;
    std::vector<RichText::Span> spans;
    if (richText) spans = RichText::Parse(text);
    else spans.push_back({text, std::nullopt, false});

    // Starting with one line means empty text still has a line, which gives it a height and a
    // place for the caret.
    std::vector<Line> lines(1);
    // A width of zero or less means no limit, which PreferredSize uses to get the unwrapped width.
    const bool limited = wrap && maxWidth > 0.0f;
    for (const RichText::Span& span : spans) {
        const std::string shown = upperCase ? ToUpperUtf8(span.text) : span.text;
        const glm::vec4 pieceColor = span.color.value_or(color);
        const bool pieceBold = bold || span.bold;
        // Words and the spaces after them are placed as units.
        std::size_t i = 0;
        while (i < shown.size()) {
            if (shown[i] == '\n') {
                lines.emplace_back();
                ++i;
                continue;
            }
            std::size_t end = i;
            while (end < shown.size() && shown[end] != ' ' && shown[end] != '\n') ++end;
            while (end < shown.size() && shown[end] == ' ') ++end;
            std::string word = shown.substr(i, end - i);
            i = end;
            const float width = Measure(word, fontSize, pieceBold, scale);
            std::string trimmed = word;
            while (!trimmed.empty() && trimmed.back() == ' ') trimmed.pop_back();
            const float trimmedWidth = Measure(trimmed, fontSize, pieceBold, scale);
            Line* line = &lines.back();
            // The fit test ignores the spaces after the word. With a limit of 100, a line at 70
            // takes a word of 28 even if its space brings the total to 103. A word wider than the
            // limit stays whole on a line of its own.
            if (limited && !line->pieces.empty() && line->width + trimmedWidth > maxWidth && !trimmed.empty()) {
                lines.emplace_back();
                line = &lines.back();
            }
            if (line->pieces.empty() && trimmed.empty()) continue;  // no leading spaces on a line
            line->pieces.push_back({word, pieceColor, pieceBold, width});
            line->width += width;
        }
    }
    // Trailing spaces do not count for alignment.
    for (Line& line : lines) {
        if (line.pieces.empty()) continue;
        Piece& last = line.pieces.back();
        std::string trimmed = last.text;
        while (!trimmed.empty() && trimmed.back() == ' ') trimmed.pop_back();
        const float w = Measure(trimmed, fontSize, last.bold, scale);
        // Both the line and its last piece shrink by the width of the removed spaces, so the line
        // width stays the sum of its pieces, which Draw relies on.
        line.width -= last.width - w;
        last.width = w;
        last.text = trimmed;
    }
    return lines;
}

// The width is that of the longest line without wrapping, so it can exceed maxWidth; the height
// counts the lines after wrapping to maxWidth.
glm::vec2 Text::PreferredSize(float maxWidth) const {
    float width = 0.0f;
    for (const Line& l : Layout(0.0f)) width = std::max(width, l.width);
    const auto wrapped = Layout(maxWidth);
    return {width, LineHeight() * static_cast<float>(wrapped.size())};
}

void Text::Draw(const UiDrawContext& context) {
    const Rect r = rectTransform()->rect();
    const float scale = context.scale;
    const auto lines = Layout(r.width);
    const float lineHeight = LineHeight();
    const float total = lineHeight * static_cast<float>(lines.size());
    // The alignment value counts through a grid of three columns by rows: 5 gives column 2 and row
    // 1, meaning right-aligned and vertically centred.
    const int column = static_cast<int>(alignment) % 3;
    const int row = static_cast<int>(alignment) / 3;
    float y = r.y;
    // Text taller than the rectangle makes the difference negative, so it sticks out equally above
    // and below.
    if (row == 1) y = r.y + (r.height - total) * 0.5f;
    if (row == 2) y = r.y + r.height - total;
    // Centres the glyphs in the line by putting half of the spare line height above them.
    const float glyphOffset = (lineHeight - fontSize) * 0.5f;
    for (const Line& line : lines) {
        float x = r.x;
        if (column == 1) x = r.x + (r.width - line.width) * 0.5f;
        if (column == 2) x = r.x + r.width - line.width;
        for (const Piece& piece : line.pieces) {
            ImFont* font = UiFonts::Get(fontSize * scale, piece.bold);
            if (font) {
                context.list->AddText(font, fontSize * scale, ImVec2(x * scale, (y + glyphOffset) * scale),
                                      PackedColor(piece.color, context), piece.text.c_str(),
                                      piece.text.c_str() + piece.text.size());
            }
            // Advances even when no font was found, so later pieces and the caret keep their
            // places.
            x += piece.width;
        }
        // At this point x is at the end of the last line, which is where the caret goes when its
        // offset is at or past the end of the text.
        if (caretVisible && &line == &lines.back()) {
            if (caretByte < text.size()) {
                // Single-line fields: the cursor sits after the text before it.
                const float lineStart = x - line.width;
                x = lineStart + Measure(text.substr(0, caretByte), fontSize, bold, scale);
            }
            const float top = (y + glyphOffset) * scale;
            // The caret stands 2 canvas units to the right of the text and is at least one pixel
            // thick, so it stays visible at small scales.
            context.list->AddLine(ImVec2((x + 2.0f) * scale, top), ImVec2((x + 2.0f) * scale, top + fontSize * scale),
                                  PackedColor(color, context), std::max(1.0f, 2.0f * scale));
        }
        y += lineHeight;
    }
}

}  // namespace Engine
