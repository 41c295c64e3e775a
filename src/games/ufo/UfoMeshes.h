#pragma once
// The UFO game's mesh set "Meshes": the five person meshes "Human_001" to "Human_005" (one per
// colour) among the others, listed in name order. Made once and shared.
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "games/ufo/AdaptivityHuman.h"

namespace Engine {
class Mesh;
}

namespace Spatium::UfoMeshes {

const std::vector<std::shared_ptr<Engine::Mesh>>& All();
// The colour a person of that colour is painted in.
glm::vec4 ColorOf(AdaptivityHuman::HumanColors color);

}  // namespace Spatium::UfoMeshes
