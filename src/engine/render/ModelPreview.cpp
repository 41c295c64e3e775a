/*
 * Takes a picture of a live object without copying it. The object and its descendants move to the
 * preview layer for a moment, a temporary camera and light that see only this layer are fitted
 * around their bounds, and one frame is rendered and read back at once. The layers are then put
 * back and the temporary rig is removed. The picture starts out filled with the background, so an
 * early return still gives a usable result.
 */
#include "engine/render/ModelPreview.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/app/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SceneRenderer.h"

namespace Engine::ModelPreview {
namespace {

glm::u8vec4 ToBytes(const glm::vec4& c) {
    // The added half makes the cast round to the nearest byte: 0.5 becomes 128, and 1 gives 255.5,
    // which is cut to 255.
    const glm::vec4 b = glm::clamp(c, 0.0f, 1.0f) * 255.0f + 0.5f;
    return {static_cast<std::uint8_t>(b.r), static_cast<std::uint8_t>(b.g), static_cast<std::uint8_t>(b.b),
            static_cast<std::uint8_t>(b.a)};
}

void CollectLayers(GameObject& object, std::vector<std::pair<GameObject*, int>>& out) {
    // Layers are noted per object, since children may be on other layers than their parent and
    // each must get its own back.
    out.emplace_back(&object, object.layer());
    for (Transform* child : object.transform()->children()) CollectLayers(*child->gameObject(), out);
}

}  // namespace

std::shared_ptr<Texture2D> Render(GameObject& model, int size, const glm::vec4& background) {
    return Render(model, size, background, model.transform()->forward());
}

std::shared_ptr<Texture2D> Render(GameObject& model, int size, const glm::vec4& background, const glm::vec3& viewFrom) {
    if (size < 1) throw std::invalid_argument("a preview needs at least one pixel");
    auto picture = std::make_shared<Texture2D>(size, size, ToBytes(background));
    App* app = App::Current();
    auto* renderer = app ? dynamic_cast<SceneRenderer*>(app->frameRenderer()) : nullptr;
    World* world = World::Current();
    if (!renderer || !world) return picture;

    // Frame the bounds of everything the object draws.
    glm::vec3 lo(std::numeric_limits<float>::max());
    glm::vec3 hi(std::numeric_limits<float>::lowest());
    for (MeshRenderer* r : model.GetComponentsInChildren<MeshRenderer>()) {
        const Bounds b = r->WorldBounds();
        lo = glm::min(lo, b.min());
        hi = glm::max(hi, b.max());
    }
    // Without a renderer the box keeps its inverted starting values, so lo exceeds hi.
    if (lo.x > hi.x) return picture;  // nothing to draw
    const glm::vec3 centre = (lo + hi) * 0.5f;
    // The minimum keeps the clip range from collapsing when the bounds are a single point.
    const float radius = std::max(glm::length(hi - lo) * 0.5f, 1e-3f);
    const float fieldOfView = 30.0f;
    // A zero direction cannot be normalised, so it falls back to +z.
    const glm::vec3 front = glm::length(viewFrom) > 1e-6f ? glm::normalize(viewFrom) : glm::vec3(0.0f, 0.0f, 1.0f);
    // Looking almost straight up or down, the y axis is nearly parallel to front and the cross
    // product below would shrink towards zero; z takes its place.
    const glm::vec3 worldUp = std::abs(front.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    // Close enough that the bounds' corners, as the camera sees them, just fit the square: a flat
    // model seen face on fills the picture instead of the circle around its bounds.
    const glm::vec3 right = glm::normalize(glm::cross(worldUp, front));
    const glm::vec3 up = glm::cross(front, right);
    const float slope = std::tan(glm::radians(fieldOfView * 0.5f));
    float distance = 1e-3f;
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 c((corner & 1) ? hi.x : lo.x, (corner & 2) ? hi.y : lo.y, (corner & 4) ? hi.z : lo.z);
        const glm::vec3 d = c - centre;
        const float lateral = std::max(std::abs(glm::dot(d, right)), std::abs(glm::dot(d, up)));
        // A corner nearer the camera fills more of the view, so its offset along front is added.
        // With lateral 1 and a slope of about 0.268, a corner level with the centre needs 3.88,
        // and one 0.5 closer needs 4.38. The factor 1.04 leaves a narrow margin.
        distance = std::max(distance, lateral * 1.04f / slope + glm::dot(d, front));
    }

    std::vector<std::pair<GameObject*, int>> layers;
    CollectLayers(model, layers);
    // Runs only after the whole list is collected, so the saved layers are the original ones.
    for (auto& [object, layer] : layers) object->SetLayer(kPreviewLayer);

    GameObject* rig = world->CreateObject("ModelPreviewCamera");
    rig->transform()->SetPosition(centre + front * distance);
    rig->transform()->LookAt(centre, worldUp);
    auto* camera = rig->AddComponent<Camera>();
    auto target = std::make_shared<RenderTexture>(size, size);
    camera->targetTexture = target;
    camera->cullingMask = 1u << kPreviewLayer;
    camera->backgroundColor = background;
    camera->fieldOfView = fieldOfView;
    // The corners lie within radius of the centre, so 1.5 times that on either side leaves them
    // room in depth; the near plane must stay above zero.
    camera->nearClipPlane = std::max(distance - radius * 1.5f, 0.01f);
    camera->farClipPlane = distance + radius * 1.5f;
    // A key light from the camera so an unlit scene still shows the model.
    auto* light = rig->AddComponent<Light>(LightType::Directional);
    // Keeps this light off the rest of the scene.
    light->cullingMask = 1u << kPreviewLayer;
    light->intensity = 0.8f;

    // Draws immediately instead of waiting for the frame, so the pixels can be read while the
    // borrowed layer is still set.
    renderer->RenderCameraNow(*world, *camera, app->width(), app->height());
    std::vector<std::uint8_t> pixels = target->ReadPixels();

    // The rig must not draw again, nor light anything, before it goes at the end of the frame.
    camera->SetEnabled(false);
    light->SetEnabled(false);
    GameObject::Destroy(rig);
    for (auto& [object, layer] : layers) object->SetLayer(layer);
    // On a size mismatch the plain background stays.
    if (pixels.size() == picture->pixels().size()) picture->SetPixels(std::move(pixels));
    return picture;
}

}  // namespace Engine::ModelPreview
