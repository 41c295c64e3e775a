/*
 * Holds an off-screen colour texture with a depth and stencil buffer, and makes the OpenGL objects
 * late, on the first request for a handle. Ensure checks the stored generation against the GPU's,
 * so the objects are made again once their context has been replaced; both handle getters go
 * through it. ReadPixels creates nothing and returns an empty vector when there are no live
 * objects.
 */
#include "engine/render/RenderTexture.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <stdexcept>

namespace Engine {

RenderTexture::RenderTexture(int width, int height) : Texture(width, height) {
    if (width < 1 || height < 1) throw std::invalid_argument("a render texture needs at least one pixel");
    wrapMode = WrapMode::Clamp;
}

RenderTexture::~RenderTexture() {
    // Names from a context that is gone may stand for other objects in a new one, so they are
    // deleted only while their generation lives.
    if (Gpu::IsLive(generation_)) {
        glDeleteFramebuffers(1, &framebuffer_);
        glDeleteRenderbuffers(1, &depth_);
    }
}

bool RenderTexture::Ensure() {
    // Generation 0 counts as having no GPU, and the getters then return 0.
    if (Gpu::Generation() == 0) return false;
    if (Gpu::IsLive(generation_)) return true;
    generation_ = Gpu::Generation();
    color_.Create();
    glBindTexture(GL_TEXTURE_2D, color_.texture);
    ApplySampling();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width_, height_);
    glGenFramebuffers(1, &framebuffer_);
    // Creation ends with framebuffer 0 bound, so a caller must fetch the handle before binding its
    // own target, not after.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_.texture, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
    // Start cleared so a texture shown before its camera ran is not garbage.
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return true;
}

unsigned RenderTexture::GlTexture() { return Ensure() ? color_.texture : 0; }

unsigned RenderTexture::GlFramebuffer() { return Ensure() ? framebuffer_ : 0; }

std::vector<std::uint8_t> RenderTexture::ReadPixels() {
    if (!Gpu::IsLive(generation_)) return {};
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4);
    GLint previous = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(previous));
    const std::size_t row = static_cast<std::size_t>(width_) * 4;
    // OpenGL delivers the bottom row first. With height 5, rows 0 and 4 trade places, then 1 and
    // 3, and row 2 stays.
    for (int y = 0; y < height_ / 2; ++y) {
        std::swap_ranges(pixels.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * row),
                         pixels.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y + 1) * row),
                         pixels.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(height_ - 1 - y) * row));
    }
    return pixels;
}

}  // namespace Engine
