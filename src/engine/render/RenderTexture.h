#pragma once
// A texture a camera draws into (its targetTexture). It can be shown by a material, or as a UI image
// through GlTexture() or ImGuiTextureId() (with v flipped, see Texture).
#include <cstdint>
#include <vector>

#include "engine/render/Texture.h"

namespace Engine {

class RenderTexture : public Texture {
public:
    // Throws std::invalid_argument for a size below 1×1.
    RenderTexture(int width, int height);
    ~RenderTexture() override;

    unsigned GlTexture() override;
    // The framebuffer to draw into, created with a depth buffer on first use; 0 without a context.
    unsigned GlFramebuffer();

    // RGBA pixels, row 0 at the top; empty when it was never drawn in this context.
    std::vector<std::uint8_t> ReadPixels();

private:
    bool Ensure();
    GpuTexture color_;
    std::uint64_t generation_ = 0;
    unsigned framebuffer_ = 0;
    unsigned depth_ = 0;
};

}  // namespace Engine
