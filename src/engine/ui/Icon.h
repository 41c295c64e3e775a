#pragma once
// A small picture drawn from shapes, fitted into the middle of its rectangle: icons never depend
// on the font having a glyph for them.
#include "engine/ui/Graphic.h"

namespace Engine {

enum class IconShape {
    Note,         // an eighth note: sound
    FastForward,  // two triangles pointing right: skip
    Target,       // a ring around a dot: choose this
    TriangleDown, // a drop-down's mark
    Pause,        // two bars
};

class Icon : public Graphic {
public:
    IconShape shape = IconShape::Note;

    Icon() { raycastTarget = false; }
    void Draw(const UiDrawContext& context) override;
};

}  // namespace Engine
