#pragma once
// Something a canvas draws: an image or a text. Its colour is multiplied by the tint a
// selectable's transition sets and by the opacity of the canvas groups above it.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/ui/Canvas.h"

namespace Engine {

class RectTransform;

class Graphic : public Component {
public:
    glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec4 tint{1.0f, 1.0f, 1.0f, 1.0f};
    // Whether pointer queries can hit this graphic.
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
    virtual void Draw(const UiDrawContext& context) = 0;

protected:
    // Colour after tint and opacity, packed for ImGui.
    unsigned int PackedColor(const glm::vec4& base, const UiDrawContext& context) const;
};

}  // namespace Engine
