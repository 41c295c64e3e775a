#pragma once
// The pinata game's scene "Game5": a garden party at the edge of a park, the player blindfolded
// with a bat, the pinata hung for the replay.
#include <memory>

#include "games/common/BotInput.h"
#include "games/common/GameServices.h"
#include "games/pinata/PinataAutoplay.h"

namespace Engine {
class GameObject;
class World;
}

namespace Spatium {

class PinataRunData;

inline constexpr const char* kPinataSceneName = "Game5";

struct PinataSceneOptions {
    // A bot plays (the app's --autoplay); when it is on and the game is over the app quits.
    bool autoplay = false;
    // With autoplay: the app quits at game over (off while the menus are driven too).
    bool quitAtGameOver = true;
    PinataAutoplay::Settings autoplaySettings{};
    // The bot's input when the scene starts the bot input driver itself (started directly).
    BotInputKind autoplayInput = BotInputKind::Mouse;
    // Services in place of the app's (tests); none: the adaptivity service and profile store
    // when they run, else in-memory stand-ins.
    std::shared_ptr<IGameAdaptivity> adaptivity;
    std::shared_ptr<IGameResults> results;
    std::shared_ptr<IGameMenu> menu;
    // The axis of a game started without a record from the menus.
    AxisType axis = AxisType::X;
    // The record to play in place of the menus' (tests).
    std::shared_ptr<PinataRunData> record;
};

// The pinata's model alone (no volume, no effects): the scene's pinata and the menus' picture.
Engine::GameObject* BuildPinataModel();

// The app's --autoplay is read when the scene is built, in addition to options.autoplay.
void RegisterPinataScenes(Engine::World& world, PinataSceneOptions options = {});

}  // namespace Spatium
