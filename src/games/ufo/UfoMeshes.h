#pragma once
// The UFO game's mesh set "Meshes": the five person meshes "Human_001" to "Human_005" (one per
// colour) among the others, listed in name order; the parts every person shares (legs, arms, head,
// cap) and the car bodies the traffic is painted from. Made once and shared, so that the renderer
// draws each part of the whole crowd as one instanced call.
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "games/common/MeshRandomizer.h"
#include "games/ufo/AdaptivityHuman.h"

namespace Engine {
class Material;
class Mesh;
}  // namespace Engine

namespace Spatium::UfoMeshes {

const std::vector<std::shared_ptr<Engine::Mesh>>& All();
// The colour a person of that colour is painted in.
glm::vec4 ColorOf(AdaptivityHuman::HumanColors color);

// A person's parts, each hanging from its joint at the mesh's origin (hip, shoulder) or centred
// (head, cap). The leg has two sub-meshes: trousers, shoe.
struct HumanParts {
    std::shared_ptr<Engine::Mesh> leg, arm, head, cap;
    std::shared_ptr<Engine::Material> trousers, shoes, skin;
};
const HumanParts& Human();

// The car bodies for a MeshRandomizer: a few shapes, each in a few paints; every body has three
// sub-meshes (paint, windows, tyres), its front towards +z.
const std::vector<MeshRandomizer::Choice>& CarBodies();

}  // namespace Spatium::UfoMeshes
