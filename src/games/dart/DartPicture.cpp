#include "games/dart/DartPicture.h"

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/ModelPreview.h"
#include "engine/render/Texture.h"
#include "games/dart/DartSceneParts.h"
#include "games/common/DrawMeshes.h"

namespace Spatium {

std::shared_ptr<Engine::Texture2D> RenderDartPicture(int size) {
    Engine::GameObject* root = Engine::GameObject::Create("DartPicture");
    BuildBoard(root->transform());
    // The board as a round of the game shows it: six pieces in two rings.
    auto* drawer = root->AddComponent<DrawMeshes>();
    drawer->materials[1] = Engine::Material::Unlit({0.12f, 0.17f, 0.32f, 1.0f}, "BoardLines");
    drawer->DrawLinesAndRings(5.0f, 6, 2, 20.0f);
    for (const auto& slots : {drawer->lines, drawer->circles}) {
        for (const auto& line : slots) {
            if (line) line->transform()->SetParent(root->transform(), true);
        }
    }
    Engine::GameObject* dart = BuildDart();
    dart->transform()->SetParent(root->transform(), false);
    dart->transform()->SetLocalPosition({1.7f, 1.3f, -1.1f});
    // Seen from the player's side of the board, in the colour of the room behind it.
    auto picture = Engine::ModelPreview::Render(*root, size, {0.1f, 0.14f, 0.22f, 1.0f}, {0.0f, 0.0f, -1.0f});
    Engine::GameObject::Destroy(root);
    return picture;
}

}  // namespace Spatium
