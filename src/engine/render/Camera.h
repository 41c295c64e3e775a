#pragma once
// A view into the world. The camera looks along its object's forward axis (+Z) with +Y up; the
// projection is the only place where the left-handed world meets OpenGL's clip space.
//
// Screen points are in pixels of the camera's target (the window, or its render texture) with
// (0, 0) at the bottom left; their z is the distance in world units in front of the camera.
// Viewport points use 0..1 over the camera's rect instead of pixels.
#include <cstdint>
#include <memory>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/render/Ray.h"
#include "engine/render/RenderTexture.h"

namespace Engine {

enum class CameraClearFlags { SolidColor, Depth, Nothing };

class Camera : public Component {
public:
    // The first active camera tagged "MainCamera" in the current world, or nullptr.
    static Camera* main();
    // Size of the screen in pixels: the app's window, else what SetScreenSize gave (1280×720 first).
    static glm::ivec2 ScreenSize();
    static void SetScreenSize(int width, int height);

    bool orthographic = false;
    float fieldOfView = 60.0f;  // vertical, degrees
    float orthographicSize = 5.0f;  // half the view height in world units
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    glm::vec4 backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};
    std::uint32_t cullingMask = 0xFFFFFFFFu;  // bit n draws layer n
    float depth = 0.0f;  // cameras draw in increasing depth; later ones draw over earlier ones
    glm::vec4 rect{0.0f, 0.0f, 1.0f, 1.0f};  // x, y, width, height as fractions of the target
    std::shared_ptr<RenderTexture> targetTexture;

    bool Sees(int layer) const { return layer >= 0 && layer < 32 && (cullingMask >> layer) & 1u; }

    // Size of the whole target and of this camera's part of it, in pixels.
    glm::ivec2 TargetSize() const;
    glm::vec4 PixelRect() const;
    float aspect() const;

    glm::mat4 worldToCameraMatrix() const;
    glm::mat4 projectionMatrix() const { return ProjectionMatrix(aspect()); }
    glm::mat4 ProjectionMatrix(float aspectRatio) const;

    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
    // A ray from the near plane through the screen point.
    Ray ScreenPointToRay(const glm::vec3& screen) const;

private:
    static inline glm::ivec2 screenSize_{1280, 720};
};

}  // namespace Engine
