#pragma once
// What every game's touch controls start with: their canvas over the game, and the pause and
// mute buttons at the top (icons: the font has no symbols for them).
#include <string>

namespace Engine {
class Button;
class GameObject;
class Transform;
}  // namespace Engine

namespace Spatium {

// A canvas named `name` (sorted over the HUD), under parent when given.
Engine::GameObject* CreateTouchCanvas(Engine::Transform* parent, const std::string& name);

struct PauseAndMute {
    Engine::Button* pause = nullptr;
    Engine::Button* mute = nullptr;
};
// At the top left, or the top right (mute nearer the middle) when the game's stick is on the left.
PauseAndMute CreatePauseAndMuteButtons(Engine::Transform* root, bool topRight = false);

}  // namespace Spatium
