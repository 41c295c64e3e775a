/*
 * Holds RGBA pixels in memory and copies them to an OpenGL texture when one is asked for. Writes
 * through SetPixel and SetPixels raise version_, and GlTexture compares it with the version of the
 * last upload, so many edits between two draws cost a single upload. Rows stay top first in
 * memory; only the upload copy is flipped.
 */
#include "engine/render/Texture.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <stdexcept>

#include <stb/stb_image.h>

namespace Engine {

// Acts on whatever is bound to GL_TEXTURE_2D, so the texture must be bound first. The minifying
// filter has to be set: OpenGL's default needs mipmaps, and GlTexture uploads level 0 only.
void Texture::ApplySampling() const {
    const GLint filter = filterMode == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    const GLint wrap = wrapMode == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

Texture2D::Texture2D(int width, int height, const glm::u8vec4& fill) : Texture(width, height) {
    if (width < 1 || height < 1) throw std::invalid_argument("a texture needs at least one pixel");
    // The factors are widened before multiplying, so a large picture does not overflow int.
    pixels_.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    for (std::size_t i = 0; i < pixels_.size(); i += 4) {
        pixels_[i] = fill.r;
        pixels_[i + 1] = fill.g;
        pixels_[i + 2] = fill.b;
        pixels_[i + 3] = fill.a;
    }
}

std::shared_ptr<Texture2D> Texture2D::LoadFromFile(const std::string& path, std::string& error) {
    int w = 0, h = 0, channels = 0;
    // The final 4 asks for RGBA whatever the file holds; channels receives the file's own count.
    stbi_uc* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (!data) {
        error = "cannot read the picture " + path + ": " + stbi_failure_reason();
        return nullptr;
    }
    auto texture = std::make_shared<Texture2D>(w, h);
    // Copies w × h × 4 bytes, exactly the size SetPixels demands, so the decoder's buffer can be
    // freed next.
    texture->SetPixels(std::vector<std::uint8_t>(data, data + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4));
    stbi_image_free(data);
    return texture;
}

glm::u8vec4 Texture2D::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) throw std::out_of_range("pixel outside the texture");
    // Four bytes per pixel, row by row: in a texture 10 wide, pixel (3, 2) starts at byte (2 × 10
    // + 3) × 4 = 92.
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4;
    return {pixels_[i], pixels_[i + 1], pixels_[i + 2], pixels_[i + 3]};
}

void Texture2D::SetPixel(int x, int y, const glm::u8vec4& color) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) throw std::out_of_range("pixel outside the texture");
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4;
    pixels_[i] = color.r;
    pixels_[i + 1] = color.g;
    pixels_[i + 2] = color.b;
    pixels_[i + 3] = color.a;
    // Marks the uploaded copy as out of date.
    ++version_;
}

void Texture2D::SetPixels(std::vector<std::uint8_t> rgba) {
    // The size is fixed at construction. Checking before the move keeps the old pixels when the
    // data is refused.
    if (rgba.size() != pixels_.size()) throw std::invalid_argument("pixel data does not match the texture size");
    pixels_ = std::move(rgba);
    ++version_;
}

unsigned Texture2D::GlTexture() {
    if (Gpu::Generation() == 0) return 0;
    // Nothing is bound on this path, so callers must bind the returned name themselves.
    if (gpu_.IsCurrent(version_)) return gpu_.texture;
    gpu_.Create();
    gpu_.version = version_;
    glBindTexture(GL_TEXTURE_2D, gpu_.texture);
    ApplySampling();
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Row 0 is the top of the picture; OpenGL's first row is the bottom, so upload flipped.
    std::vector<std::uint8_t> flipped(pixels_.size());
    const std::size_t row = static_cast<std::size_t>(width_) * 4;
    // With a height of 4, row 0 lands in row 3 and row 1 in row 2.
    for (int y = 0; y < height_; ++y) {
        std::copy_n(pixels_.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * row), row,
                    flipped.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(height_ - 1 - y) * row));
    }
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
    return gpu_.texture;
}

}  // namespace Engine
