// spatium: the game program.
#include <cstdio>
#include <string>
#include <vector>

#include "app/GameScenes.h"
#include "app/SharedManagers.h"
#include "audio/AudioDevice.h"
#include "engine/app/App.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsDebugView.h"
#include "engine/render/SceneRenderer.h"

// Returns 0 after printing help, 1 when the app cannot initialise, 2 for a bad command line or an
// unknown scene, and otherwise what the run returns.
int main(int argc, char** argv) {
    Engine::AppOptions options;
    const std::vector<std::string> args(argv + 1, argv + argc);
    const Engine::ParseResult parsed = Engine::ParseCommandLine(args, options);
    if (parsed.outcome == Engine::ParseOutcome::Help) {
        std::fputs(parsed.message.c_str(), stdout);
        return 0;
    }
    if (parsed.outcome == Engine::ParseOutcome::Error) {
        std::fprintf(stderr, "spatium: %s\n", parsed.message.c_str());
        return 2;
    }

    Engine::App app(options);
    std::string error;
    if (!app.Initialise(error)) {
        std::fprintf(stderr, "spatium: %s\n", error.c_str());
        return 1;
    }
    app.SetFrameRenderer(Engine::CreateFrameRenderer(app.headless()));

    // Declared outside the block below, whose closing brace destroys the world: the result has to
    // outlive it until the sound device is closed.
    int exitCode = 0;
    {
        Engine::World world;
        // Registration comes before the scene check, since both HasScene and the list in the error
        // message read what was registered here.
        Spatium::RegisterGameScenes(world, options);
#ifdef SPATIUM_DEV_BUILD
        Engine::PhysicsDebugView::Install();  // F9 shows the physics volumes
#endif
        // A scene named on the command line replaces the boot scene, and with it the usual way
        // through the main menu that creates the managers.
        const std::string firstScene = options.scene.empty() ? Spatium::FirstScene() : options.scene;
        if (!world.HasScene(firstScene)) {
            std::fprintf(stderr, "spatium: there is no scene '%s'; scenes: %s\n", firstScene.c_str(),
                         Spatium::SceneList(world).c_str());
            return 2;
        }
        // A game scene started directly still keeps its results, windows and sessions.
        if (firstScene != Spatium::FirstScene()) Spatium::CreateGameManagers();
        exitCode = app.Run(world, firstScene);
    }
    // The sound device goes after the world whose sounds played on it.
    Spatium::AudioDevice::Close();
    return exitCode;
}
