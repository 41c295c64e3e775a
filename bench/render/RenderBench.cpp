// spatium_render_bench [--frames N] [--width W] [--height H] [--screenshot PATH]
// Renders a stress scene (500 lit objects, 8 lights, 20 particle systems, 50 line renderers) in a
// hidden window and prints the median and 90th-percentile milliseconds per frame (world update,
// drawing and buffer swap, waited for with glFinish) and the draw calls per frame.
// Run with SDL_VIDEODRIVER=offscreen when there is no display.
#include <epoxy/gl.h>

#include <SDL.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/app/App.h"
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
#include "engine/render/SceneRenderer.h"

using namespace Engine;

namespace {

void BuildStressScene(SceneLoad&) {
    RenderSettings::Reset();
    RenderSettings::fog = true;
    RenderSettings::fogStartDistance = 20.0f;
    RenderSettings::fogEndDistance = 80.0f;
    Random random(42);

    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform()->SetPosition({0.0f, 12.0f, -28.0f});
    cameraObject->transform()->LookAt({0.0f, 0.0f, 4.0f});
    cameraObject->AddComponent<Camera>()->backgroundColor = glm::vec4(RenderSettings::fogColor, 1.0f);

    const std::shared_ptr<Mesh> meshes[] = {Primitives::Box(), Primitives::Sphere(0.5f), Primitives::Cylinder(0.4f, 1.0f),
                                            Primitives::Capsule(0.35f, 1.2f), Primitives::Torus(0.4f, 0.15f)};
    std::vector<std::shared_ptr<Material>> materials;
    for (int i = 0; i < 4; ++i) {
        materials.push_back(Material::Lit({0.4f + 0.15f * static_cast<float>(i), 0.8f - 0.15f * static_cast<float>(i), 0.6f, 1.0f}));
    }
    for (int i = 0; i < 500; ++i) {
        GameObject* o = GameObject::Create("Object");
        o->transform()->SetPosition({static_cast<float>(i % 25) * 1.6f - 19.2f, 0.6f, static_cast<float>(i / 25) * 1.6f - 8.0f});
        o->transform()->SetEulerAngles({0.0f, random.Range(0.0f, 360.0f), 0.0f});
        o->AddComponent<MeshRenderer>(meshes[i % 5], materials[static_cast<std::size_t>((i / 5) % 4)]);
    }
    GameObject* floor = GameObject::Create("Floor");
    floor->AddComponent<MeshRenderer>(Primitives::Plane(60.0f, 30), Material::Lit({0.5f, 0.5f, 0.5f, 1.0f}));

    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetEulerAngles({50.0f, 20.0f, 0.0f});
    sun->AddComponent<Light>(LightType::Directional)->intensity = 0.5f;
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
        e->transform()->SetPosition({static_cast<float>(i % 10) * 4.0f - 18.0f, 2.0f, static_cast<float>(i / 10) * 16.0f - 4.0f});
        e->transform()->SetEulerAngles({-90.0f, 0.0f, 0.0f});
        auto* p = e->AddComponent<ParticleSystem>();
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
            points.push_back({x, 4.0f + 0.5f * std::sin(x * 0.5f + static_cast<float>(i)), static_cast<float>(i) * 0.6f - 8.0f});
        }
        line->SetPositions(points);
        line->startWidth = 0.1f;
        line->endWidth = 0.02f;
    }
}

}  // namespace

int main(int argc, char** argv) {
    int frames = 300;
    AppOptions options;
    std::string screenshot;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag == "--frames") frames = std::max(1, std::atoi(argv[i + 1]));
        else if (flag == "--width") options.width = std::atoi(argv[i + 1]);
        else if (flag == "--height") options.height = std::atoi(argv[i + 1]);
        else if (flag == "--screenshot") screenshot = argv[i + 1];
    }
    App app(options);
    std::string error;
    if (!app.Initialise(error)) {
        std::fprintf(stderr, "spatium_render_bench: %s\n", error.c_str());
        return 1;
    }
    SceneRenderer renderer;
    World world;
    world.RegisterScene("Stress", BuildStressScene);
    world.LoadScene("Stress");
    world.RunFrame(1.0f / 60.0f);
    world.RunFrame(1.0f / 60.0f);

    // Processor time of all threads (the software rasteriser's too): a figure that a busy machine
    // disturbs less than the wall clock.
    auto cpuNow = [] {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000.0 +
               static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000.0;
    };
    double cpuStart = 0.0;
    std::vector<double> milliseconds;
    std::vector<double> updateMilliseconds;
    std::vector<double> cpuMilliseconds;  // until the renderer returned, before waiting for the GPU
    int drawCalls = 0;
    for (int i = 0; i < frames + 10; ++i) {
        if (i == 10) cpuStart = cpuNow();
        const auto start = std::chrono::steady_clock::now();
        world.RunFrame(1.0f / 60.0f);
        const auto updated = std::chrono::steady_clock::now();
        renderer.RenderFrame(world, app.width(), app.height());
        const auto submitted = std::chrono::steady_clock::now();
        glFinish();
        SDL_GL_SwapWindow(app.window());
        const auto end = std::chrono::steady_clock::now();
        if (i >= 10) {  // after warm-up
            milliseconds.push_back(std::chrono::duration<double, std::milli>(end - start).count());
            cpuMilliseconds.push_back(std::chrono::duration<double, std::milli>(submitted - start).count());
            updateMilliseconds.push_back(std::chrono::duration<double, std::milli>(updated - start).count());
        }
        drawCalls = renderer.stats().drawCalls;
    }
    const double cpuPerFrame = (cpuNow() - cpuStart) / frames;
    if (!screenshot.empty()) {
        renderer.RenderFrame(world, app.width(), app.height());
        app.SaveScreenshot(screenshot);
    }
    std::sort(milliseconds.begin(), milliseconds.end());
    const double median = milliseconds[milliseconds.size() / 2];
    const double p90 = milliseconds[milliseconds.size() * 9 / 10];
    std::sort(cpuMilliseconds.begin(), cpuMilliseconds.end());
    const double cpu = cpuMilliseconds[cpuMilliseconds.size() / 2];
    std::sort(updateMilliseconds.begin(), updateMilliseconds.end());
    const double update = updateMilliseconds[updateMilliseconds.size() / 2];
    const RenderStats& s = renderer.stats();
    std::printf("render stress %dx%d, %d frames: median %.2f ms/frame (world update %.2f ms, update and submission %.2f ms), p90 %.2f ms, "
                "processor time %.2f ms/frame over all threads, %d draw calls/frame (%d meshes drawn, %d culled, %d particles, %d lines, %lld triangles)\n",
                app.width(), app.height(), frames, median, update, cpu, p90, cpuPerFrame, drawCalls, s.meshesDrawn, s.meshesCulled, s.particles, s.lines, s.triangles);
    return 0;
}
