/*
 * Draws one of five fixed shapes as filled or outlined ImGui primitives in a single packed colour,
 * scaled to the rectangle's shorter side.
 */
#include "engine/ui/Icon.h"

#include <algorithm>

#include <imgui.h>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

void Icon::Draw(const UiDrawContext& context) {
    const Rect r = rectTransform()->ScreenRect();
    // A square in the middle; shapes are laid out in its units, 0..1 from the top left.
    const float side = std::min(r.width, r.height);
    if (side <= 0.0f) return;
    const glm::vec2 origin = r.center() - glm::vec2(side * 0.5f);
    // Maps shape units to screen pixels. In a 40 by 20 rectangle side is 20 and the square starts
    // 10 pixels in from the left, so at(0.5, 0.5) is the rectangle's centre.
    auto at = [&](float x, float y) { return ImVec2(origin.x + x * side, origin.y + y * side); };
    ImDrawList* list = context.list;
    const ImU32 col = PackedColor(color, context);
    switch (shape) {
        case IconShape::Note:
            list->AddCircleFilled(at(0.36f, 0.76f), side * 0.15f, col, 24);
            list->AddRectFilled(at(0.45f, 0.14f), at(0.53f, 0.76f), col);
            list->AddQuadFilled(at(0.45f, 0.12f), at(0.78f, 0.30f), at(0.78f, 0.44f), at(0.53f, 0.30f), col);
            break;
        case IconShape::FastForward:
            list->AddTriangleFilled(at(0.08f, 0.22f), at(0.50f, 0.50f), at(0.08f, 0.78f), col);
            list->AddTriangleFilled(at(0.50f, 0.22f), at(0.92f, 0.50f), at(0.50f, 0.78f), col);
            break;
        case IconShape::Target:
            // The ring's thickness scales with the icon but stays at least one pixel: a side of 10
            // would give 0.9 and is raised to 1.
            list->AddCircle(at(0.5f, 0.5f), side * 0.38f, col, 48, std::max(1.0f, side * 0.09f));
            list->AddCircleFilled(at(0.5f, 0.5f), side * 0.14f, col, 24);
            break;
        case IconShape::TriangleDown:
            list->AddTriangleFilled(at(0.15f, 0.30f), at(0.85f, 0.30f), at(0.50f, 0.72f), col);
            break;
        case IconShape::Pause:
            list->AddRectFilled(at(0.24f, 0.18f), at(0.42f, 0.82f), col);
            list->AddRectFilled(at(0.58f, 0.18f), at(0.76f, 0.82f), col);
            break;
    }
}

}  // namespace Engine
