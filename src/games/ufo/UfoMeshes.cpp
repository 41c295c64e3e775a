#include "games/ufo/UfoMeshes.h"

#include "engine/render/Mesh.h"
#include "engine/render/Primitives.h"

namespace Spatium::UfoMeshes {

namespace {
std::shared_ptr<Engine::Mesh> Named(std::shared_ptr<Engine::Mesh> mesh, const char* name) {
    mesh->SetName(name);
    return mesh;
}
}  // namespace

const std::vector<std::shared_ptr<Engine::Mesh>>& All() {
    namespace P = Engine::Primitives;
    // A person reads from above as a round-shouldered capsule; the colour does the rest.
    static const std::vector<std::shared_ptr<Engine::Mesh>> meshes = {
        Named(P::Box({0.36f, 0.2f, 0.7f}), "Car_001"),
        Named(P::Capsule(0.2f, 0.7f, 12, 4), "Human_001"),
        Named(P::Capsule(0.2f, 0.7f, 12, 4), "Human_002"),
        Named(P::Capsule(0.2f, 0.7f, 12, 4), "Human_003"),
        Named(P::Capsule(0.2f, 0.7f, 12, 4), "Human_004"),
        Named(P::Capsule(0.2f, 0.7f, 12, 4), "Human_005"),
        Named(P::Cone(0.5f, 1.2f, 10), "Tree_001"),
    };
    return meshes;
}

glm::vec4 ColorOf(AdaptivityHuman::HumanColors color) {
    using HC = AdaptivityHuman::HumanColors;
    switch (color) {
        case HC::RED: return {0.9f, 0.12f, 0.1f, 1.0f};
        case HC::YELLOW: return {1.0f, 0.88f, 0.1f, 1.0f};
        case HC::GREEN: return {0.15f, 0.8f, 0.2f, 1.0f};
        case HC::DARK_BLUE: return {0.1f, 0.15f, 0.75f, 1.0f};
        case HC::LIGHT_BLUE: return {0.35f, 0.8f, 1.0f, 1.0f};
    }
    return glm::vec4(1.0f);
}

}  // namespace Spatium::UfoMeshes
