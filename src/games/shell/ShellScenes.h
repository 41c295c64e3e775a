#pragma once
// The shell game's scene "Game42": a backyard with a table for lines and planes on the ground, a
// board for upright planes, a board seen from the side for depth, larger ones of each, and a car
// on the street behind the fence. Every axis set, 3D too, is played here.
#include <memory>

#include "core/rundata/ShellGameRunData.h"
#include "games/common/BotInput.h"
#include "games/shell/ShellAutoplay.h"

namespace Engine {
class World;
}

namespace Spatium {

inline constexpr const char* kShellSceneName = "Game42";

struct ShellSceneOptions {
    // A bot plays (the app's --autoplay); with it the app quits at game over when quitAtGameOver.
    bool autoplay = false;
    bool quitAtGameOver = true;
    ShellAutoplay::Settings autoplaySettings{};
    BotInputKind autoplayInput = BotInputKind::Mouse;
    // The run played when the menus hand over none (a direct start, tests); none: an adaptive
    // line on X. Each start plays a copy.
    std::shared_ptr<ShellGameRunData> record;
};

void RegisterShellScenes(Engine::World& world, ShellSceneOptions options = {});

}  // namespace Spatium
