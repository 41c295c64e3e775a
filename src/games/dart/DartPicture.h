#pragma once
// A picture of the dart game for the menus: the board of the game's scene with a few pieces and
// rings drawn, and a dart stuck in it, rendered from the player's seat.
#include <memory>

namespace Engine {
class Texture2D;
}

namespace Spatium {

// Square, `size` pixels; without a renderer (headless) a plain picture in the board's colour.
std::shared_ptr<Engine::Texture2D> RenderDartPicture(int size);

}  // namespace Spatium
