#pragma once
// Pictures a material can show: Texture2D holds pixels in memory and uploads them when first drawn;
// RenderTexture (RenderTexture.h) is drawn into by a camera.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/GpuResources.h"

namespace Engine {

enum class FilterMode { Point, Bilinear };
enum class WrapMode { Repeat, Clamp };

class Texture {
public:
    virtual ~Texture() = default;
    int width() const { return width_; }
    int height() const { return height_; }
    FilterMode filterMode = FilterMode::Bilinear;
    WrapMode wrapMode = WrapMode::Repeat;

    // The OpenGL texture name in the current context, created or updated as needed; 0 without one.
    // Texture coordinate v runs up the picture (v = 0 is its bottom row), as meshes expect; a UI
    // image that puts v = 0 at its top must flip v to show it upright.
    virtual unsigned GlTexture() = 0;
    void* ImGuiTextureId() { return reinterpret_cast<void*>(static_cast<std::uintptr_t>(GlTexture())); }

protected:
    Texture(int width, int height) : width_(width), height_(height) {}
    void ApplySampling() const;
    int width_;
    int height_;
};

class Texture2D : public Texture {
public:
    // Filled with one colour; throws std::invalid_argument for a size below 1×1.
    Texture2D(int width, int height, const glm::u8vec4& fill = glm::u8vec4(255));

    // Loads a PNG or JPEG; nullptr with a reason in error when it cannot be read.
    static std::shared_ptr<Texture2D> LoadFromFile(const std::string& path, std::string& error);

    // Pixels are RGBA, row 0 at the top. Out-of-range coordinates throw std::out_of_range.
    glm::u8vec4 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, const glm::u8vec4& color);
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    void SetPixels(std::vector<std::uint8_t> rgba);  // width × height × 4 bytes

    unsigned GlTexture() override;

private:
    std::vector<std::uint8_t> pixels_;
    std::uint64_t version_ = 1;
    GpuTexture gpu_;
};

}  // namespace Engine
