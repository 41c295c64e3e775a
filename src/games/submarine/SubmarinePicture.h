#pragma once
// A picture of the submarine game for the menus: the yellow submarine in the dark blue water.
#include <memory>

namespace Engine {
class Texture2D;
}

namespace Spatium {

// Square, `size` pixels; without a renderer (headless) a plain picture.
std::shared_ptr<Engine::Texture2D> RenderSubmarinePicture(int size);

}  // namespace Spatium
