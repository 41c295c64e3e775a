#pragma once
// UTF-8 text with size, alignment, word wrapping, upper-casing (German ß becomes "SS") and simple
// tags: <b>...</b> and <color=NAME|#RRGGBB|#RRGGBBAA>...</color>. Unknown tags stay as text.
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"

namespace Engine {

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

namespace RichText {
struct Span {
    std::string text;
    std::optional<glm::vec4> color;
    bool bold = false;
};
std::vector<Span> Parse(const std::string& text);
// The text without its tags.
std::string Strip(const std::string& text);
std::optional<glm::vec4> ParseColor(const std::string& value);
}  // namespace RichText

// Upper case for UTF-8 text, including umlauts and other Latin-1/Latin Extended-A letters.
std::string ToUpperUtf8(const std::string& text);
// Number of UTF-16 code units the UTF-8 text needs (characters beyond U+FFFF count twice).
std::size_t Utf16Length(const std::string& text);

class Text : public Graphic {
public:
    std::string text;
    float fontSize = 32.0f;  // canvas units
    TextAnchor alignment = TextAnchor::MiddleLeft;
    bool wrap = true;
    bool bold = false;
    bool richText = true;
    bool upperCase = false;
    float lineSpacing = 1.0f;
    bool caretVisible = false;  // a text cursor (input fields)
    std::size_t caretByte = std::string::npos;  // where in the text; npos = after the last character

    Text() { raycastTarget = false; }

    // One laid-out line: pieces with their style, and its width in canvas units.
    struct Piece {
        std::string text;
        glm::vec4 color;
        bool bold;
        float width;
    };
    struct Line {
        std::vector<Piece> pieces;
        float width = 0.0f;
    };
    // Lines for a given width in canvas units (no limit when wrap is off or width <= 0).
    std::vector<Line> Layout(float maxWidth) const;
    float LineHeight() const { return fontSize * 1.2f * lineSpacing; }
    // Width of the unwrapped text and height when wrapped to maxWidth.
    glm::vec2 PreferredSize(float maxWidth) const;

    void Draw(const UiDrawContext& context) override;

    // Width of plain text in canvas units at a canvas scale (estimated without a font).
    static float Measure(const std::string& text, float fontSize, bool bold, float scale);
};

}  // namespace Engine
