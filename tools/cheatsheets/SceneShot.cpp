/*
 * Runs a scene to its last frame, then draws the overlays from the world it leaves behind.
 * TakeShot sets up the app and world, steers the run through a hook called after each drawn frame,
 * and has the app save the base picture. Only then does a View look up objects for each overlay,
 * which gets its own transparent PNG of the same size. Missing objects throw in View and end as a
 * false result in TakeShot.
 */
#include "SceneShot.h"

#include <cstdio>
#include <stdexcept>

#include <SDL.h>

#include "core/startup/GameManager.h"
#include "engine/app/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/SceneRenderer.h"
#include "engine/ui/RectTransform.h"

namespace CheatSheets {

Engine::GameObject* View::Find(const std::string& name) const {
    Engine::GameObject* object = world_.Find(name);
    if (!object) throw std::runtime_error("no object " + name + " in the scene");
    return object;
}

glm::vec3 View::Position(const std::string& name) const { return Find(name)->transform()->position(); }

glm::vec2 View::Screen(const glm::vec3& world) const {
    // The camera whose picture is on top: the last one drawn to the screen (a replay's camera
    // draws over the player's).
    const Engine::Camera* camera = nullptr;
    for (const Engine::Camera* c : world_.FindObjectsOfType<Engine::Camera>()) {
        // Cameras that draw into a texture are not on the screen, however high their depth.
        if (!c->isActiveAndEnabled() || c->targetTexture) continue;
        // With equal depths the later one in the list wins.
        if (!camera || c->depth >= camera->depth) camera = c;
    }
    if (!camera) throw std::runtime_error("the scene has no camera");
    const glm::vec3 screen = camera->WorldToScreenPoint(world);
    // The projected y counts up from the bottom, so it is turned over: 500 in a picture 540 high
    // becomes 40.
    return {screen.x, static_cast<float>(camera->TargetSize().y) - screen.y};
}

Box View::Ui(const std::string& name) const {
    // Used without turning y over, unlike Screen.
    const Engine::Rect rect = Engine::RectOf(Find(name))->ScreenRect();
    return {rect.min(), rect.max()};
}

std::function<void(long long, Engine::World&)> QuitWhen(std::function<bool(Engine::World&)> moment, int frames) {
    // The count lives inside the callable, so it lasts from frame to frame. With frames 3, true,
    // true, false starts again from 0. Pass at least 1: with 0, the first frame where the moment
    // fails would quit.
    return [moment = std::move(moment), frames, held = 0](long long, Engine::World& world) mutable {
        held = moment(world) ? held + 1 : 0;
        if (held == frames) Engine::App::Current()->Quit();
    };
}

void PushKey(int keycode, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = keycode;
    // The scancode is looked up in the current keyboard layout, so code reading either field sees
    // the same key.
    e.key.keysym.scancode = SDL_GetScancodeFromKey(keycode);
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    // SDL copies the event into its queue, so a local one is enough.
    SDL_PushEvent(&e);
}

bool TakeShot(const Shot& shot, const std::filesystem::path& folder) {
    const std::string base = (folder / (std::to_string(shot.index) + ".png")).string();
    Engine::AppOptions options;
    options.width = kWidth;
    options.height = kHeight;
    options.frames = shot.frames;
    options.fixedDt = 1.0f / 30.0f;
    options.autoplay = shot.autoplay;
    options.screenshot = base;
    Engine::App app(options);
    std::string error;
    if (!app.Initialise(error)) {
        std::fprintf(stderr, "spatium_cheatsheets: %s\n", error.c_str());
        return false;
    }
    app.SetFrameRenderer(Engine::CreateFrameRenderer(false));
    // Declared after the app, so the world is destroyed before it.
    Engine::World world;
    if (shot.registerScenes) shot.registerScenes(world);
    // A record goes through the game manager, kept across scenes, which the game reads it from.
    std::string first = shot.scene;
    if (shot.record) {
        // The run starts in a small scene that only creates the manager holding the record. It
        // must exist before the real scene loads, and DontDestroyOnLoad carries it over.
        first = "CheatSheetHandOver";
        world.RegisterScene(first, [&](Engine::SceneLoad&) {
            Engine::GameObject* shared = Engine::GameObject::Create("SharedManagers");
            world.DontDestroyOnLoad(shared);
            shared->AddComponent<Spatium::GameManager>()->SetRunDataToLoad(shot.record);
        });
    }
    long long frame = 0;
    Engine::Subscription acting = app.onFrameDrawn.Subscribe([&] {
        ++frame;
        // The hand-over scene has had its one frame; now the real scene is loaded. The act is
        // still called for this frame, so it must cope with objects that are not there yet.
        if (frame == 1 && shot.record) world.LoadScene(shot.scene);
        if (shot.act) shot.act(frame, world);
        // Asked after the act, so it sees what the act just changed. The renderer is swapped only
        // when the answer changes, not created anew each frame.
        const bool skip = shot.skipDrawing && shot.skipDrawing(world);
        if (skip && app.frameRenderer()) app.SetFrameRenderer(nullptr);
        if (!skip && !app.frameRenderer()) app.SetFrameRenderer(Engine::CreateFrameRenderer(false));
    });
    // A run that ends normally still counts as failed if it left no base picture.
    if (app.Run(world, first) != 0 || !std::filesystem::exists(base)) {
        std::fprintf(stderr, "spatium_cheatsheets: no picture of %s for %s\n", shot.scene.c_str(), base.c_str());
        return false;
    }
    const View view(world);
    for (const Overlay& overlay : shot.overlays) {
        // A fresh raster each time, so no overlay shows through in the next.
        Raster raster(kWidth, kHeight);
        Diagram diagram(raster);
        // Overlays share the folder and naming of the base picture, so an index used twice would
        // overwrite the earlier file.
        const std::string path = (folder / (std::to_string(overlay.index) + ".png")).string();
        try {
            overlay.draw(diagram, view);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "spatium_cheatsheets: overlay %s: %s\n", path.c_str(), e.what());
            // Stops at the first failure; pictures already written stay in the folder.
            return false;
        }
        if (!raster.WritePng(path)) {
            std::fprintf(stderr, "spatium_cheatsheets: cannot write %s\n", path.c_str());
            return false;
        }
    }
    return true;
}

}  // namespace CheatSheets
