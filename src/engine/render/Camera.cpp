/*
 * Converts points between world, viewport and screen space and builds the matrices for drawing.
 * Screen conversions go through viewport space, using the pixel rectangle that also supplies the
 * aspect ratio. The target size behind that rectangle comes from the render texture if set,
 * otherwise from the running app or the stored fallback. Nothing is cached, so changes to the
 * public fields take effect on the next call.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/app/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace Engine {

Camera* Camera::main() {
    World* world = World::Current();
    if (!world) return nullptr;
    for (Camera* camera : world->FindObjectsOfType<Camera>()) {
        if (camera->enabled() && camera->gameObject()->CompareTag("MainCamera")) return camera;
    }
    return nullptr;
}

glm::ivec2 Camera::ScreenSize() {
    // At least one pixel each way, so a window reporting zero size does not produce an empty
    // screen.
    if (App* app = App::Current()) return {std::max(app->width(), 1), std::max(app->height(), 1)};
    return screenSize_;
}

void Camera::SetScreenSize(int width, int height) { screenSize_ = {std::max(width, 1), std::max(height, 1)}; }

glm::ivec2 Camera::TargetSize() const {
    if (targetTexture) return {targetTexture->width(), targetTexture->height()};
    return ScreenSize();
}

glm::vec4 Camera::PixelRect() const {
    const glm::vec2 size(TargetSize());
    // Both corners are clamped, not the size, so a rect reaching past the target is cut off: (0.5,
    // 0, 1, 1) on 1280×720 gives (640, 0, 640, 720).
    const glm::vec2 lo = glm::clamp(glm::vec2(rect.x, rect.y), 0.0f, 1.0f);
    const glm::vec2 hi = glm::clamp(glm::vec2(rect.x + rect.z, rect.y + rect.w), 0.0f, 1.0f);
    return {lo * size, (hi - lo) * size};
}

float Camera::aspect() const {
    const glm::vec4 r = PixelRect();
    // A rect without height gets a square aspect instead of a division by zero.
    return r.w > 0.0f ? r.z / r.w : 1.0f;
}

glm::mat4 Camera::worldToCameraMatrix() const {
    // The camera's own scale does not stretch the view.
    const glm::mat4 cameraToWorld = glm::translate(glm::mat4(1.0f), transform()->position()) * glm::mat4_cast(transform()->rotation());
    return glm::inverse(cameraToWorld);
}

glm::mat4 Camera::ProjectionMatrix(float a) const {
    if (orthographic) {
        // The size is half the height, so the width follows from the aspect: size 5 at aspect 2
        // spans -10 to 10 across and -5 to 5 up.
        return glm::orthoLH_NO(-orthographicSize * a, orthographicSize * a, -orthographicSize, orthographicSize,
                               nearClipPlane, farClipPlane);
    }
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), a, nearClipPlane, farClipPlane);
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    const glm::vec4 view = worldToCameraMatrix() * glm::vec4(world, 1.0f);
    const glm::vec4 clip = projectionMatrix() * view;
    // A point exactly on the camera plane has no perspective position; keep it finite.
    const float w = std::abs(clip.w) < 1e-12f ? 1e-12f : clip.w;
    // Clip positions of -1..1 become 0..1. The third value is the view-space distance, not clip
    // depth, so ViewportToWorldPoint can take the result back.
    return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, view.z};
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewport) const {
    const glm::vec2 ndc = glm::vec2(viewport) * 2.0f - 1.0f;
    glm::vec2 halfSize;  // half the view size at the given distance
    if (orthographic) {
        halfSize = glm::vec2(orthographicSize * aspect(), orthographicSize);
    } else {
        // Half the view height grows with distance: 60 degrees at distance 10 gives tan(30°) × 10,
        // about 5.77.
        const float t = std::tan(glm::radians(fieldOfView) * 0.5f) * viewport.z;
        halfSize = glm::vec2(t * aspect(), t);
    }
    const glm::vec3 local(ndc * halfSize, viewport.z);
    return transform()->position() + transform()->rotation() * local;
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    const glm::vec3 v = WorldToViewportPoint(world);
    const glm::vec4 r = PixelRect();
    return {r.x + v.x * r.z, r.y + v.y * r.w, v.z};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    const glm::vec4 r = PixelRect();
    // The lower bound avoids dividing by zero when the camera's rectangle is empty.
    const glm::vec2 v((screen.x - r.x) / std::max(r.z, 1e-6f), (screen.y - r.y) / std::max(r.w, 1e-6f));
    return ViewportToWorldPoint(glm::vec3(v, screen.z));
}

Ray Camera::ScreenPointToRay(const glm::vec3& screen) const {
    const glm::vec3 nearPoint = ScreenToWorldPoint(glm::vec3(screen.x, screen.y, nearClipPlane));
    if (orthographic) return Ray{nearPoint, transform()->forward()};
    // Perspective rays fan out from the camera position. This needs a non-zero near plane, as at 0
    // both points coincide and there is no direction to normalise.
    return Ray{nearPoint, glm::normalize(nearPoint - transform()->position())};
}

}  // namespace Engine
