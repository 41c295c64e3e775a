#pragma once
// A picture of the pinata game for the menus: the star pinata on its cord, as the game hangs it.
#include <memory>

namespace Engine {
class Texture2D;
}

namespace Spatium {

// Square, `size` pixels; without a renderer (headless) a plain picture.
std::shared_ptr<Engine::Texture2D> RenderPinataPicture(int size);

}  // namespace Spatium
