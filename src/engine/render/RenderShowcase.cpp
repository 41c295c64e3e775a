/*
 * Builds a fixed scene from code and registers the builder under the scene's name. The global
 * lighting is set first, because the main camera copies the fog colour for its background. The
 * objects are then laid out in front of that camera, which stands at z = -8. Layers keep apart
 * what must not mix: masks limit the preview camera and its light to one layer, and a cube on
 * another layer is left out by both cameras.
 */
#include "engine/render/RenderShowcase.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"

namespace Engine {
namespace {

// Turns its object about the Y axis.
class Spin : public Component {
public:
    explicit Spin(float degreesPerSecond) : speed_(degreesPerSecond) {}
    // Scaling by the frame time keeps the speed the same at any frame rate: 45 degrees a second
    // make a full turn in 8 seconds.
    void Update() override { transform()->Rotate(glm::vec3(0.0f, speed_ * Time::deltaTime(), 0.0f)); }

private:
    float speed_;
};

void BuildShowcase(SceneLoad&) {
    // These settings are static and outlive a scene, so values left by an earlier one are cleared
    // before the new ones go in.
    RenderSettings::Reset();
    RenderSettings::ambientLight = {0.12f, 0.13f, 0.16f};
    RenderSettings::fog = true;
    RenderSettings::fogMode = FogMode::Linear;
    RenderSettings::fogColor = {0.16f, 0.18f, 0.24f};
    RenderSettings::fogStartDistance = 6.0f;
    RenderSettings::fogEndDistance = 40.0f;

    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform()->SetPosition({0.0f, 1.0f, -8.0f});
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->backgroundColor = glm::vec4(RenderSettings::fogColor, 1.0f);
    // Every layer bit except 8 and 9, which together are 0x300.
    camera->cullingMask = ~((1u << kShowcaseHiddenLayer) | (1u << kShowcasePreviewLayer));

    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetEulerAngles({50.0f, 30.0f, 0.0f});
    auto* sunLight = sun->AddComponent<Light>(LightType::Directional);
    sunLight->color = {1.0f, 0.95f, 0.85f};
    sunLight->intensity = 0.6f;

    GameObject* spot = GameObject::Create("Spot");
    spot->transform()->SetPosition({4.5f, 5.0f, 3.0f});
    spot->transform()->SetEulerAngles({90.0f, 0.0f, 0.0f});  // straight down
    auto* spotLight = spot->AddComponent<Light>(LightType::Spot);
    spotLight->color = {1.0f, 0.9f, 0.5f};
    spotLight->intensity = 2.5f;
    spotLight->range = 12.0f;
    spotLight->spotAngle = 40.0f;

    GameObject* lamp = GameObject::Create("BlueLamp");
    lamp->transform()->SetPosition({-4.0f, 2.0f, 0.5f});
    auto* lampLight = lamp->AddComponent<Light>(LightType::Point);
    lampLight->color = {0.3f, 0.5f, 1.0f};
    lampLight->intensity = 1.5f;
    lampLight->range = 6.0f;

    Solid("Floor", Primitives::Plane(40.0f, 20), Material::Lit({0.55f, 0.55f, 0.55f, 1.0f}, "Floor"), {0.0f, 0.0f, 0.0f});

    // The centre of the view: an unlit red cube.
    Solid("RedCube", Primitives::Box(glm::vec3(1.5f)), Material::Unlit({1.0f, 0.0f, 0.0f, 1.0f}, "Red"), {0.0f, 1.2f, 0.0f});

    const glm::vec4 colours[] = {{0.9f, 0.9f, 0.9f, 1}, {0.3f, 0.8f, 0.4f, 1}, {0.9f, 0.6f, 0.2f, 1}, {0.4f, 0.6f, 0.95f, 1},
                                 {0.8f, 0.4f, 0.8f, 1}, {0.95f, 0.85f, 0.3f, 1}, {0.5f, 0.9f, 0.9f, 1}, {0.9f, 0.5f, 0.5f, 1}};
    // The solids from here to the capsule are centred on their own origin, so y is half the height
    // to rest them on the floor: the cylinder is 1.4 tall and sits at 0.7.
    Solid("Sphere", Primitives::Sphere(0.6f), Material::Lit(colours[0]), {-5.0f, 0.6f, 2.0f});
    Solid("Cylinder", Primitives::Cylinder(0.45f, 1.4f), Material::Lit(colours[1]), {-3.5f, 0.7f, 2.0f});
    Solid("Cone", Primitives::Cone(0.55f, 1.3f), Material::Lit(colours[2]), {-2.0f, 0.65f, 2.0f});
    Solid("Capsule", Primitives::Capsule(0.4f, 1.6f), Material::Lit(colours[3]), {2.0f, 0.8f, 2.0f});
    GameObject* torus = Solid("Torus", Primitives::Torus(0.5f, 0.18f), Material::Lit(colours[4]), {3.5f, 0.9f, 2.0f});
    torus->transform()->SetEulerAngles({60.0f, 0.0f, 0.0f});
    torus->AddComponent<Spin>(45.0f);
    GameObject* box = Solid("Box", Primitives::Box(glm::vec3(0.9f)), Material::Lit(colours[5]), {5.0f, 0.45f, 2.0f});
    box->transform()->SetEulerAngles({0.0f, 30.0f, 0.0f});
    auto disc = Material::Lit(colours[6]);
    disc->doubleSided = true;
    Solid("Disc", Primitives::Disc(0.5f), disc, {-1.2f, 2.3f, 1.0f});
    // Further boxes under the spot light and into the fog.
    for (int i = 0; i < 4; ++i) {
        // x alternates between 3.75 and 5.25 while z goes 6, 12, 18, 24. Along Z that is 14 to 32
        // units from the camera, inside the fog's 6 to 40, so each pillar fades more than the one
        // before.
        Solid("FogPillar", Primitives::Box({0.8f, 3.0f, 0.8f}), Material::Lit(colours[7]),
              {4.5f + static_cast<float>(i % 2) * 1.5f - 0.75f, 1.5f, 6.0f + static_cast<float>(i) * 6.0f});
    }

    // Lines: a tapering wave across the top and a ring around the red cube.
    GameObject* wave = GameObject::Create("Wave");
    auto* waveLine = wave->AddComponent<LineRenderer>();
    std::vector<glm::vec3> points;
    // 41 points from x = -5 to 5, with y staying between 3.3 and 3.9.
    for (int i = 0; i <= 40; ++i) {
        const float x = -5.0f + static_cast<float>(i) * 0.25f;
        points.push_back({x, 3.6f + 0.3f * std::sin(x * 2.0f), 1.0f});
    }
    waveLine->SetPositions(points);
    waveLine->startWidth = 0.18f;
    waveLine->endWidth = 0.03f;
    waveLine->startColor = {1.0f, 0.9f, 0.2f, 1.0f};
    waveLine->endColor = {1.0f, 0.4f, 0.1f, 1.0f};
    GameObject* ring = GameObject::Create("Ring");
    ring->transform()->SetPosition({0.0f, 1.2f, -0.9f});
    auto* ringLine = ring->AddComponent<LineRenderer>();
    // The points are relative to the object, whose position puts the ring at z = -0.9, just in
    // front of the cube's face at -0.75.
    ringLine->useWorldSpace = false;
    ringLine->loop = true;
    points.clear();
    // Stops one step short of the full circle, as loop joins the last point to the first. The
    // radius of 1.15 clears the corners of the cube's face, which are 0.75 * sqrt(2), about 1.06,
    // from its centre.
    for (int i = 0; i < 48; ++i) {
        const float a = static_cast<float>(i) / 48.0f * 6.2831853f;
        points.push_back({std::cos(a) * 1.15f, std::sin(a) * 1.15f, 0.0f});
    }
    ringLine->SetPositions(points);
    ringLine->startWidth = ringLine->endWidth = 0.06f;
    ringLine->startColor = ringLine->endColor = {0.2f, 0.95f, 1.0f, 1.0f};

    // A burst of sparks that then keeps a gentle stream.
    GameObject* burst = GameObject::Create("Burst");
    burst->transform()->SetPosition({-4.5f, 2.6f, 0.0f});
    burst->transform()->SetEulerAngles({-90.0f, 0.0f, 0.0f});  // emit upwards
    auto* sparks = burst->AddComponent<ParticleSystem>();
    // A seed other than 0 gives the same random sequence on each run, which a comparison of
    // screenshots needs.
    sparks->randomSeed = 7;
    sparks->duration = 2.0f;
    sparks->startLifetime = {1.5f, 2.5f};
    sparks->startSpeed = {2.0f, 4.0f};
    sparks->startSize = {0.2f, 0.45f};
    sparks->startColor = {1.0f, 0.7f, 0.25f, 1.0f};
    sparks->gravityModifier = 0.15f;
    sparks->rateOverTime = 15.0f;
    sparks->shapeAngle = 50.0f;
    // All 80 leave at the start of the 2 second cycle. looping keeps its default of true, so the
    // burst comes again with each cycle.
    sparks->bursts = {{0.0f, 80}};
    sparks->sizeOverLifetime = Curve::Linear(0.0f, 1.0f, 1.0f, 0.3f);
    // Halfway through a spark's life the blend is (1, 0.65, 0.55, 0.5). Alpha ends at 0, so sparks
    // fade out instead of vanishing at full strength.
    sparks->colorOverLifetime = ColorGradient{{0.0f, {1, 1, 1, 1}}, {1.0f, {1, 0.3f, 0.1f, 0}}};

    // A second camera draws a small scene of its own into a texture that a quad shows.
    auto target = std::make_shared<RenderTexture>(256, 256);
    GameObject* previewCamera = GameObject::Create("PreviewCamera");
    previewCamera->transform()->SetPosition({30.0f, 1.0f, -3.0f});
    auto* preview = previewCamera->AddComponent<Camera>();
    // The screen material below gets this same texture, which is how the picture reaches the quad.
    // Both are square, so it keeps its proportions.
    preview->targetTexture = target;
    preview->cullingMask = 1u << kShowcasePreviewLayer;
    preview->backgroundColor = {0.1f, 0.75f, 0.2f, 1.0f};
    preview->depth = -1.0f;
    auto previewLight = GameObject::Create("PreviewLight");
    previewLight->transform()->SetEulerAngles({30.0f, -30.0f, 0.0f});
    previewLight->SetLayer(kShowcasePreviewLayer);
    // A directional light has no range to confine it, so without the mask it would fall on the
    // main scene too.
    previewLight->AddComponent<Light>(LightType::Directional)->cullingMask = 1u << kShowcasePreviewLayer;
    GameObject* model = Solid("PreviewModel", Primitives::Capsule(0.5f, 1.8f), Material::Lit({1.0f, 1.0f, 1.0f, 1.0f}), {30.0f, 1.0f, 0.0f});
    model->SetLayer(kShowcasePreviewLayer);

    auto screen = Material::Unlit(glm::vec4(1.0f), "RenderTextureScreen");
    screen->mainTexture = target;
    screen->fog = false;
    Solid("RenderTextureQuad", Primitives::Quad(glm::vec2(2.0f)), screen, {4.2f, 3.4f, -1.0f});

    // Drawn only by a camera that includes the hidden layer: the main camera must not show it.
    GameObject* hidden = Solid("HiddenCube", Primitives::Box(glm::vec3(1.0f)), Material::Unlit({1.0f, 0.0f, 1.0f, 1.0f}, "Magenta"),
                               {-2.0f, 3.2f, -1.0f});
    hidden->SetLayer(kShowcaseHiddenLayer);
}

}  // namespace

// Hands the function over without calling it, so registering creates no objects here.
void RegisterRenderShowcaseScene(World& world) { world.RegisterScene(kRenderShowcaseScene, BuildShowcase); }

}  // namespace Engine
