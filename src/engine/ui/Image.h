#pragma once
// A coloured or textured rectangle (or circle), optionally rounded, rotated by its transform's z
// angle, and partly filled for progress bars and timers.
#include "engine/ui/Graphic.h"

namespace Engine {

enum class FillMethod { Simple, Horizontal, Vertical, Radial360 };

class Image : public Graphic {
public:
    unsigned int texture = 0;  // OpenGL texture name; 0 draws the plain colour
    FillMethod fillMethod = FillMethod::Simple;
    float fillAmount = 1.0f;   // 0..1, from the left, the bottom, or clockwise from the top
    float cornerRadius = 0.0f; // canvas units
    bool circle = false;
    float outlineWidth = 0.0f;  // canvas units; draws only a frame when > 0
    void Draw(const UiDrawContext& context) override;
};

}  // namespace Engine
