/*
 * Fills a scene with a fixed, heavy mix of render work: 500 meshes, a floor, eight lights, 20
 * particle emitters and 50 lines. RegisterStressScene gives the world a builder function, which
 * creates the objects in one pass. One generator with a constant seed supplies first the object
 * angles and then the lamp colours, so adding, removing or reordering a draw changes the values
 * that come after it.
 */
#include "engine/render/StressScene.h"

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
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

void BuildStressScene(SceneLoad&) {
    // The settings are static and would otherwise carry over from an earlier scene. The reset must
    // come before the fog values below and before the camera reads fogColor.
    RenderSettings::Reset();
    RenderSettings::fog = true;
    RenderSettings::fogStartDistance = 20.0f;
    RenderSettings::fogEndDistance = 80.0f;
    Random random(42);

    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform()->SetPosition({0.0f, 12.0f, -28.0f});
    cameraObject->transform()->LookAt({0.0f, 0.0f, 4.0f});
    // With the background in the fog colour, distant objects fade into it instead of standing out
    // as fogged shapes.
    cameraObject->AddComponent<Camera>()->backgroundColor = glm::vec4(RenderSettings::fogColor, 1.0f);

    const std::shared_ptr<Mesh> meshes[] = {Primitives::Box(), Primitives::Sphere(0.5f), Primitives::Cylinder(0.4f, 1.0f),
                                            Primitives::Capsule(0.35f, 1.2f), Primitives::Torus(0.4f, 0.15f)};
    std::vector<std::shared_ptr<Material>> materials;
    for (int i = 0; i < 4; ++i) {
        // Red rises while green falls: i = 0 gives (0.4, 0.8, 0.6) and i = 3 gives (0.85, 0.35,
        // 0.6).
        materials.push_back(Material::Lit({0.4f + 0.15f * static_cast<float>(i), 0.8f - 0.15f * static_cast<float>(i), 0.6f, 1.0f}));
    }
    for (int i = 0; i < 500; ++i) {
        GameObject* o = GameObject::Create("Object");
        // A grid of 25 columns and 20 rows, 1.6 apart: x runs from -19.2 to 19.2 and z from -8 to
        // 22.4.
        o->transform()->SetPosition({static_cast<float>(i % 25) * 1.6f - 19.2f, 0.6f, static_cast<float>(i / 25) * 1.6f - 8.0f});
        o->transform()->SetEulerAngles({0.0f, random.Range(0.0f, 360.0f), 0.0f});
        // The mesh changes with each object and the material after every five, so all 20 pairs
        // occur, 25 times each. Object 7, for example, gets mesh 2 and material 1.
        o->AddComponent<MeshRenderer>(meshes[i % 5], materials[static_cast<std::size_t>((i / 5) % 4)]);
    }
    GameObject* floor = GameObject::Create("Floor");
    floor->AddComponent<MeshRenderer>(Primitives::Plane(60.0f, 30), Material::Lit({0.5f, 0.5f, 0.5f, 1.0f}));

    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetEulerAngles({50.0f, 20.0f, 0.0f});
    sun->AddComponent<Light>(LightType::Directional)->intensity = 0.5f;
    // With the sun these make eight lights, as many as kMaxLights in the fragment shader. Even
    // indices are point lights and odd ones spots, so four and three.
    for (int i = 0; i < 7; ++i) {
        GameObject* l = GameObject::Create("Lamp");
        l->transform()->SetPosition({static_cast<float>(i) * 6.0f - 18.0f, 3.0f, static_cast<float>(i % 3) * 8.0f});
        l->transform()->SetEulerAngles({90.0f, 0.0f, 0.0f});
        auto* light = l->AddComponent<Light>(i % 2 ? LightType::Spot : LightType::Point);
        light->color = {random.Range(0.4f, 1.0f), random.Range(0.4f, 1.0f), random.Range(0.4f, 1.0f)};
        light->range = 10.0f;
        light->spotAngle = 60.0f;
    }
    for (int i = 0; i < 20; ++i) {
        GameObject* e = GameObject::Create("Emitter");
        // Two rows of ten: x runs from -18 to 18, and z is -4 for the first row and 12 for the
        // second.
        e->transform()->SetPosition({static_cast<float>(i % 10) * 4.0f - 18.0f, 2.0f, static_cast<float>(i / 10) * 16.0f - 4.0f});
        e->transform()->SetEulerAngles({-90.0f, 0.0f, 0.0f});
        auto* p = e->AddComponent<ParticleSystem>();
        // Seeds run from 1 to 20, so no two emitters share one.
        p->randomSeed = static_cast<std::uint32_t>(i + 1);
        p->rateOverTime = 60.0f;
        p->startLifetime = {1.0f, 2.0f};
        p->startSpeed = {1.0f, 3.0f};
        p->startSize = {0.1f, 0.3f};
        p->bursts = {{0.0f, 40}};
        p->gravityModifier = 0.2f;
    }
    for (int i = 0; i < 50; ++i) {
        GameObject* l = GameObject::Create("Line");
        auto* line = l->AddComponent<LineRenderer>();
        std::vector<glm::vec3> points;
        for (int k = 0; k < 20; ++k) {
            const float x = static_cast<float>(k) * 2.0f - 20.0f;
            // Each line is a sine wave between heights 3.5 and 4.5 with x from -20 to 18. Adding i
            // to the phase shifts each wave against its neighbour.
            points.push_back({x, 4.0f + 0.5f * std::sin(x * 0.5f + static_cast<float>(i)), static_cast<float>(i) * 0.6f - 8.0f});
        }
        line->SetPositions(points);
        line->startWidth = 0.1f;
        line->endWidth = 0.02f;
    }
}

}  // namespace

void RegisterStressScene(World& world) { world.RegisterScene(kStressScene, BuildStressScene); }

}  // namespace Engine
