#include "games/pinata/PinataPicture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ModelPreview.h"
#include "engine/render/Texture.h"
#include "games/pinata/PinataScenes.h"

namespace Spatium {

std::shared_ptr<Engine::Texture2D> RenderPinataPicture(int size) {
    Engine::GameObject* pinata = BuildPinataModel();
    // The cord would shrink the star to a dot at the picture's bottom.
    if (Engine::Transform* hook = pinata->transform()->Find("Hook")) hook->gameObject()->SetActive(false);
    // Seen from the player's side, against the garden's evening sky.
    auto picture = Engine::ModelPreview::Render(*pinata, size, {0.36f, 0.52f, 0.72f, 1.0f}, {0.0f, 0.0f, -1.0f});
    Engine::GameObject::Destroy(pinata);
    return picture;
}

}  // namespace Spatium
