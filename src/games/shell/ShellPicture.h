#pragma once
// A picture of the shell game for the menus: three shells on the green table, one lifted over the nut.
#include <memory>

namespace Engine {
class Texture2D;
}

namespace Spatium {

// Square, `size` pixels; without a renderer (headless) a plain picture.
std::shared_ptr<Engine::Texture2D> RenderShellPicture(int size);

}  // namespace Spatium
