#pragma once
// The dart game's scenes: "Game2" (the board in the plane) and "3D-Game2" (the cube arena).
#include <memory>

#include "games/common/BotInput.h"
#include "games/dart/DartAutoplay.h"

namespace Engine {
class World;
}

namespace Spatium {

inline constexpr const char* kDartSceneName = "Game2";
inline constexpr const char* kDart3DSceneName = "3D-Game2";

struct DartSceneOptions {
    // A bot plays (the app's --autoplay); when it is on and the game is over the app quits.
    bool autoplay = false;
    // With autoplay: the app quits at game over (off while the menus are driven too).
    bool quitAtGameOver = true;
    DartAutoplay::Settings autoplaySettings{};
    // The bot's input when the scene starts the bot input driver itself (started directly).
    BotInputKind autoplayInput = BotInputKind::Mouse;
};

// The app's --autoplay is read when a scene is built, in addition to options.autoplay.
void RegisterDartScenes(Engine::World& world, DartSceneOptions options = {});

}  // namespace Spatium
