/*
 * Finds a graphic's rectangle and packs its final colour: base alpha 1, tint alpha 0.5 and context
 * opacity 0.5 give 0.25.
 */
#include "engine/ui/Graphic.h"

#include <imgui.h>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

RectTransform* Graphic::rectTransform() const { return RectOf(gameObject()); }

unsigned int Graphic::PackedColor(const glm::vec4& base, const UiDrawContext& context) const {
    const glm::vec4 c = base * tint;
    return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a * context.alpha));
}

}  // namespace Engine
