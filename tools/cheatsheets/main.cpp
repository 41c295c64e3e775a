// Renders one game's cheat-sheet pictures into <folder>/<game>/<n>.png:
//   spatium_cheatsheets <ufo|dart|pinata|shell|submarine> <folder>
// Needs an OpenGL context: run it under SDL_VIDEODRIVER=offscreen where there is no display.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "GameSheets.h"
#include "engine/platform/AppServices.h"

int main(int argc, char** argv) {
    using namespace CheatSheets;
    const std::map<std::string, std::function<std::vector<Shot>()>> games{
        {"ufo", UfoShots}, {"dart", DartShots}, {"pinata", PinataShots}, {"shell", ShellShots}, {"submarine", SubmarineShots}};
    if (argc != 3 || !games.count(argv[1])) {
        std::fprintf(stderr, "usage: spatium_cheatsheets <ufo|dart|pinata|shell|submarine> <folder>\n");
        return 2;
    }
    // The games' texts (the interface's captions) come from the source tree's assets.
    Engine::AppServices::SetStreamingAssetsPath(SPATIUM_SOURCE_ASSETS_DIR);
    const std::filesystem::path folder = std::filesystem::path(argv[2]) / argv[1];
    std::filesystem::create_directories(folder);
    const auto start = std::chrono::steady_clock::now();
    for (const Shot& shot : games.at(argv[1])()) {
        if (!TakeShot(shot, folder)) return 1;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("spatium_cheatsheets: %s pictures in %.1f s\n", argv[1], seconds);
    return 0;
}
