#pragma once
// How a surface looks: colour, emissive glow, an optional texture with offset and scale, blending
// and whether lights and fog shade it. Materials are shared between renderers (a change shows on
// all of them), so give an object its own copy with Clone() before changing it alone.
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/render/Texture.h"

namespace Engine {

enum class RenderMode {
    Opaque,       // writes depth, no blending
    Transparent,  // alpha blending, drawn back to front after opaque surfaces
    Additive,     // adds its light (glows, sparks), drawn with the transparent surfaces
};

class Material {
public:
    explicit Material(std::string name = "Material", const glm::vec4& color = glm::vec4(1.0f))
        : name(std::move(name)), color(color) {}

    static std::shared_ptr<Material> Lit(const glm::vec4& color, std::string name = "Lit");
    static std::shared_ptr<Material> Unlit(const glm::vec4& color, std::string name = "Unlit");
    std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }

    bool isTransparent() const { return renderMode != RenderMode::Opaque; }

    std::string name;
    glm::vec4 color{1.0f};
    glm::vec3 emissive{0.0f};
    float specular = 0.25f;   // strength of the highlight of lit materials (0 for matte)
    std::shared_ptr<Texture> mainTexture;
    glm::vec2 textureOffset{0.0f};
    glm::vec2 textureScale{1.0f};
    RenderMode renderMode = RenderMode::Opaque;
    bool lit = true;
    bool fog = true;          // fog tints it (off for overlays and previews)
    bool doubleSided = false;  // draws back faces too (flat shapes built from points)
};

}  // namespace Engine
