#include "games/submarine/SubmarinePicture.h"

#include "engine/core/GameObject.h"
#include "engine/render/ModelPreview.h"
#include "engine/render/Texture.h"
#include "games/submarine/SubmarinePrefabs.h"

namespace Spatium {

std::shared_ptr<Engine::Texture2D> RenderSubmarinePicture(int size) {
    Engine::GameObject* root = Engine::GameObject::Create("SubmarinePicture");
    BuildSubmarineModel(root->transform());
    // From its side and a little ahead and above, so tower, porthole and fins all show; the water
    // is the scene's when the light is on.
    auto picture = Engine::ModelPreview::Render(*root, size, {0.05f, 0.2f, 0.34f, 1.0f}, {1.0f, 0.35f, 0.55f});
    Engine::GameObject::Destroy(root);
    return picture;
}

}  // namespace Spatium
