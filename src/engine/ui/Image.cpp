/*
 * Turns an image's settings into ImGui draw calls, in two branches. Circles and radial fills are
 * drawn around the centre, with a radius of half the shorter side. The rest is a rectangle that is
 * first cut down to the filled part together with its texture coordinates, then drawn as a rotated
 * quad or as an upright, possibly rounded box.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>
#include <imgui.h>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

void Image::Draw(const UiDrawContext& context) {
    const Rect r = rectTransform()->ScreenRect();
    if (r.width <= 0.0f || r.height <= 0.0f) return;
    const float fill = std::clamp(fillAmount, 0.0f, 1.0f);
    if (fillMethod != FillMethod::Simple && fill <= 0.0f) return;
    ImDrawList* list = context.list;
    const ImU32 col = PackedColor(color, context);
    const float angle = glm::radians(transform()->localEulerAngles().z);
    const glm::vec2 c = r.center();

    if (circle || fillMethod == FillMethod::Radial360) {
        const float radius = std::min(r.width, r.height) * 0.5f;
        if (fillMethod == FillMethod::Radial360 && fill < 1.0f) {
            // A pie from twelve o'clock clockwise (y points down on screen).
            const float start = -glm::half_pi<float>();
            // The path starts at the centre and the arc sweeps the filled share of a full turn: a
            // fill of 0.25 ends at three o'clock.
            list->PathLineTo(ImVec2(c.x, c.y));
            list->PathArcTo(ImVec2(c.x, c.y), radius, start, start + fill * glm::two_pi<float>(), 48);
            list->PathFillConvex(col);
        } else if (outlineWidth > 0.0f) {
            list->AddCircle(ImVec2(c.x, c.y), radius, col, 48, outlineWidth * context.scale);
        } else {
            list->AddCircleFilled(ImVec2(c.x, c.y), radius, col, 48);
        }
        return;
    }

    Rect part = r;
    glm::vec2 uv0(0.0f), uv1(1.0f);
    if (fillMethod == FillMethod::Horizontal) {
        part.width = r.width * fill;
        uv1.x = fill;
    } else if (fillMethod == FillMethod::Vertical) {
        part.height = r.height * fill;
        // Screen y grows downwards, so the top edge moves down to keep the bottom fixed. Height
        // 100 at fill 0.25 leaves the lowest 25 pixels, and v runs from 0.25 at their top to 0 at
        // the bottom after the flip below.
        part.y = r.y + r.height - part.height;
        uv0.y = 1.0f - fill;
    }
    // Engine textures keep OpenGL's bottom-up rows: the top of the rectangle is v = 1.
    uv0.y = 1.0f - uv0.y;
    uv1.y = 1.0f - uv1.y;
    const ImVec2 p0(part.x, part.y), p1(part.x + part.width, part.y + part.height);

    if (std::fabs(angle) > 1e-4f) {
        // Corners turn about the centre of the whole rectangle, not of the filled part, so a
        // tilted bar stays in line while its fill changes.
        auto rot = [&](float x, float y) {
            const float dx = x - c.x, dy = y - c.y;
            return ImVec2(c.x + dx * std::cos(angle) - dy * std::sin(angle), c.y + dx * std::sin(angle) + dy * std::cos(angle));
        };
        const ImVec2 a = rot(p0.x, p0.y), b = rot(p1.x, p0.y), d = rot(p1.x, p1.y), e = rot(p0.x, p1.y);
        if (texture) {
            list->AddImageQuad(reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(texture)), a, b, d, e,
                               ImVec2(uv0.x, uv0.y), ImVec2(uv1.x, uv0.y), ImVec2(uv1.x, uv1.y), ImVec2(uv0.x, uv1.y), col);
        } else {
            list->AddQuadFilled(a, b, d, e, col);
        }
        return;
    }
    const float rounding = cornerRadius * context.scale;
    if (texture) {
        list->AddImageRounded(reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(texture)), p0, p1,
                              ImVec2(uv0.x, uv0.y), ImVec2(uv1.x, uv1.y), col, rounding);
    } else if (outlineWidth > 0.0f) {
        list->AddRect(p0, p1, col, rounding, 0, outlineWidth * context.scale);
    } else {
        list->AddRectFilled(p0, p1, col, rounding);
    }
}

}  // namespace Engine
