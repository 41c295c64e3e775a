#include "games/ufo/UfoPicture.h"

#include "engine/core/GameObject.h"
#include "engine/render/ModelPreview.h"
#include "engine/render/Texture.h"
#include "games/ufo/UfoScenes.h"

namespace Spatium {

std::shared_ptr<Engine::Texture2D> RenderUfoPicture(int size) {
    Engine::GameObject* root = Engine::GameObject::Create("UfoPicture");
    BuildUfoModel(root->transform());
    // A little from below and the side, as a person in the street sees it come over.
    auto picture = Engine::ModelPreview::Render(*root, size, {0.16f, 0.2f, 0.38f, 1.0f}, {0.3f, -0.35f, -1.0f});
    Engine::GameObject::Destroy(root);
    return picture;
}

}  // namespace Spatium
