#pragma once
// The UFO game's scene "Game100": the city from a seed, its traffic and people, the UFO over it.
#include <memory>

#include "games/common/BotInput.h"
#include "games/ufo/UfoAutoplay.h"

namespace Engine {
class GameObject;
class Transform;
class World;
}  // namespace Engine

namespace Spatium {

class UfoRunData;

inline constexpr const char* kUfoSceneName = "Game100";

struct UfoSceneOptions {
    // A bot plays (the app's --autoplay is read as well).
    bool autoplay = false;
    // With autoplay: the app quits at game over (off while the menus are driven too).
    bool quitAtGameOver = true;
    UfoAutoplay::Settings autoplaySettings{};
    BotInputKind autoplayInput = BotInputKind::Keyboard;
    // The record to play when the menus chose none (tools and benchmarks); none: a new adaptive one.
    std::shared_ptr<UfoRunData> record;
};

void RegisterUfoScenes(Engine::World& world, UfoSceneOptions options = {});

// The flying saucer's look under body (disc, rim, dome, the ring of lights and its turning bulbs);
// gives the disc, and the lights' ring through lightsOut when asked.
Engine::GameObject* BuildUfoModel(Engine::Transform* body, Engine::GameObject** lightsOut = nullptr);

}  // namespace Spatium
