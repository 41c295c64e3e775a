#pragma once
// A picture of the UFO game for the menus: the flying saucer with its lights against the evening sky.
#include <memory>

namespace Engine {
class Texture2D;
}

namespace Spatium {

// Square, `size` pixels; without a renderer (headless) a plain picture.
std::shared_ptr<Engine::Texture2D> RenderUfoPicture(int size);

}  // namespace Spatium
