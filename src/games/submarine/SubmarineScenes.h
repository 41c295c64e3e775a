#pragma once
// The submarine's scenes: "Game1" (the course in a plane: XY, XZ or ZY by the run record) and
// "3D-Game1" (the course in space).
#include "games/common/BotInput.h"
#include "games/submarine/SubmarineAutoplay.h"

namespace Engine {
class World;
}

namespace Spatium {

inline constexpr const char* kSubmarineSceneName = "Game1";
inline constexpr const char* kSubmarine3DSceneName = "3D-Game1";

struct SubmarineSceneOptions {
    // A bot plays (the app's --autoplay is read too).
    bool autoplay = false;
    // With autoplay: the app quits at game over (off while the menus are driven too).
    bool quitAtGameOver = true;
    SubmarineAutoplay::Settings autoplaySettings{};
    // The bot's input when the scene starts the bot input driver itself.
    BotInputKind autoplayInput = BotInputKind::Keyboard;
};

// Also registers the level templates, the pieces' templates and the touch controls.
void RegisterSubmarineScenes(Engine::World& world, SubmarineSceneOptions options = {});

}  // namespace Spatium
