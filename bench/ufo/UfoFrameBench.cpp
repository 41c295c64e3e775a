// The UFO game's heaviest frame: 61 people (four colours), all 22 cars, the beam lifting a person
// and the wanted picture rendered anew. Prints the median simulation milliseconds per frame and,
// unless --headless, the median render milliseconds per frame at the window's size (run with
// SDL_VIDEODRIVER=offscreen without a display). Goals: simulation under 2 ms, render under 16 ms.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <epoxy/gl.h>
#include <SDL.h>

#include "core/rundata/UfoRunData.h"
#include "engine/app/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/render/ModelPreview.h"
#include "engine/render/SceneRenderer.h"
#include "games/ufo/CarSpawn.h"
#include "games/ufo/HumanMovement.h"
#include "games/ufo/UfoGameManager.h"
#include "games/ufo/UfoLight.h"
#include "games/ufo/UfoScenes.h"

using namespace Spatium;

namespace {
// Takes its own copy, so sorting leaves the caller's samples in the order they were recorded. With
// an even count it gives the upper of the two middle values: 1, 2, 3, 4 yields 3. An empty list
// gives 0 instead of reading past the end.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}
}  // namespace

int main(int argc, char** argv) {
    int frames = 300;
    Engine::AppOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        // This flag stands alone, whereas --frames also consumes the argument after it. A frame
        // count that is not a number parses as 0 and is raised to 1.
        if (flag == "--headless") options.headless = true;
        else if (flag == "--frames" && i + 1 < argc) frames = std::max(1, std::atoi(argv[++i]));
    }
    options.width = 1280;
    options.height = 720;
    Engine::App app(options);
    std::string error;
    if (!app.Initialise(error)) {
        std::fprintf(stderr, "spatium_ufo_bench: %s\n", error.c_str());
        return 1;
    }
    Engine::World world;
    UfoSceneOptions scene;
    scene.record = std::make_shared<UfoRunData>();
    scene.record->isAdaptivityEnabled = true;
    scene.record->humanGroups = 4;  // 61 people
    // Warm-up and the default 300 frames simulate 55 s (1350 + 300 steps of 1/30 s), so a limit
    // this high should not end the game during the measurement.
    scene.record->maxPlayTime = 100000.0f;
    scene.record->seed = 4242;
    RegisterUfoScenes(world, scene);
    world.LoadScene(kUfoSceneName);
    // 45 s of play: every timed car is out.
    for (int i = 0; i < 45 * 30; ++i) world.RunFrame(1.0f / 30.0f);
    // Looked up after the scene has loaded and run, because the measuring loop relies on both.
    UfoGameManager* manager = UfoGameManager::Instance();
    Engine::GameObject* ufo = Engine::GameObject::FindWithTag("Player");
    const auto people = world.FindObjectsOfType<HumanMovement>().size();
    const auto cars = world.FindObjectsOfType<CarMovement>().size();
    const auto agents = world.FindObjectsOfType<Engine::NavMeshAgent>().size();

    std::unique_ptr<Engine::SceneRenderer> renderer;
    // Stays null when headless, and that null is what later skips drawing and the render figures.
    // Being declared after the app, the renderer is also destroyed before it.
    if (!options.headless) renderer = std::make_unique<Engine::SceneRenderer>();
    std::vector<double> simulation, render;
    int lifting = 0;
    for (int i = 0; i < frames; ++i) {
        // The UFO hangs over somebody who is not wanted (the beam lifts, nobody is caught for long).
        for (HumanMovement* person : world.FindObjectsOfType<HumanMovement>()) {
            if (person->gameObject() == manager->WantedHuman()) continue;
            // Moves the UFO once every 60 frames, or 2 s of game time: with 300 frames that is at
            // 0, 60, 120, 180 and 240.
            if (i % 60 == 0) {
                const glm::vec3 at = person->gameObject()->transform()->position();
                // Only x and z follow the person; the UFO keeps its height.
                ufo->transform()->SetPosition({at.x, ufo->transform()->position().y, at.z});
            }
            // One person is enough: the first who is not the wanted one.
            break;
        }
        // Started after the UFO is placed, so the search for a person is not counted as
        // simulation.
        const auto start = std::chrono::steady_clock::now();
        world.RunFrame(1.0f / 30.0f);
        const auto simulated = std::chrono::steady_clock::now();
        simulation.push_back(std::chrono::duration<double, std::milli>(simulated - start).count());
        if (auto* beam = world.FindObjectOfType<UfoLight>(); beam && beam->NumSucking() > 0) ++lifting;
        if (renderer) {
            // Drawn anew each frame while somebody is wanted, so its cost is part of the render
            // time.
            if (Engine::GameObject* wanted = manager->WantedHuman()) Engine::ModelPreview::Render(*wanted, 64, glm::vec4(0.0f));
            renderer->RenderFrame(world, app.width(), app.height());
            // Waits until the GPU has finished; otherwise the clock would mostly measure the
            // submission of commands.
            glFinish();
            SDL_GL_SwapWindow(app.window());
            render.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - simulated).count());
        }
    }
    std::printf("ufo heaviest frame: %zu people, %zu cars, %zu agents, beam lifting in %d of %d frames: simulation median "
                "%.3f ms/frame",
                people, cars, agents, lifting, frames, Median(simulation));
    if (renderer) {
        // These counts describe the last frame drawn, while the median covers all measured frames.
        const auto& stats = renderer->stats();
        std::printf(", render (scene and wanted picture) at %dx%d median %.2f ms/frame (%d draw calls, %d meshes drawn, %d culled)",
                    app.width(), app.height(), Median(render), stats.drawCalls, stats.meshesDrawn, stats.meshesCulled);
    }
    std::printf("\n");
    return 0;
}
