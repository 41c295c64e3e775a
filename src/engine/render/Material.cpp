/*
 * Builds shared materials that differ in whether lights shade them, and picks the render mode from
 * the colour's alpha.
 */
#include "engine/render/Material.h"

namespace Engine {

std::shared_ptr<Material> Material::Lit(const glm::vec4& color, std::string name) {
    auto m = std::make_shared<Material>(std::move(name), color);
    m->lit = true;
    // Decided once, here: changing the alpha later leaves renderMode as it is.
    if (color.a < 1.0f) m->renderMode = RenderMode::Transparent;
    return m;
}

std::shared_ptr<Material> Material::Unlit(const glm::vec4& color, std::string name) {
    auto m = std::make_shared<Material>(std::move(name), color);
    m->lit = false;
    if (color.a < 1.0f) m->renderMode = RenderMode::Transparent;
    return m;
}

}  // namespace Engine
