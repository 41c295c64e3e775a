/*
 * Lays out the city under one "blocks" object. Both BuildCity overloads end in Build, which makes
 * the streets, deals the block templates out over the positions, adds the border tiles and finally
 * has the navigation mesh built. The templates and the surface must be set before that call.
 */
#include "games/ufo/CityBuilder.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshSurface.h"

namespace Spatium {

CityBuilder::CityBuilder()
    : cityEnvironmentPositions(UfoStage2D::DefaultEnvironmentPositions()),
      cityBlockPositions(UfoStage2D::DefaultBlockPositions()) {}

// The override applies here only; a stage always brings its own seed.
void CityBuilder::BuildCity(std::int32_t seed) { Build(useStringSeed ? stringSeed : seed); }

void CityBuilder::BuildCity(const UfoStage2D& stage) {
    cityEnvironmentPositions = stage.CityEnvironmentPositions();
    cityBlockPositions = stage.CityBlockPositions();
    Build(stage.Seed());
}

void CityBuilder::Build(std::int32_t seed) {
    Engine::Transform* parent = gameObject() ? gameObject()->transform() : nullptr;
    blocks = Engine::Handle<Engine::GameObject>(Engine::GameObject::Create("blocks", parent));
    // Its own stream: the layout does not shift when spawns draw more or less.
    Engine::Random random(static_cast<std::uint32_t>(seed));
    CityLook::Streets(blocks->transform());
    std::vector<int> candidates;
    for (int i = 0; i < static_cast<int>(cityBlocks.size()); ++i) candidates.push_back(i);
    arrangement.clear();
    // With fewer templates than positions the last positions stay empty; with more, some templates
    // go unused.
    const std::size_t n = std::min(cityBlocks.size(), cityBlockPositions.size());
    for (std::size_t i = 0; i < n; ++i) {
        // Draws without putting back, so no template is placed twice. From candidates 0, 1, 2 a
        // pick of 1 takes template 1; from the remaining 0, 2 another pick of 1 takes template 2.
        const int pick = random.Range(0, static_cast<int>(candidates.size()));
        const int index = candidates[static_cast<std::size_t>(pick)];
        candidates.erase(candidates.begin() + pick);
        Engine::GameObject* block = Engine::GameObject::Create("Block" + std::to_string(i), blocks->transform());
        block->transform()->SetLocalPosition(cityBlockPositions[i]);
        cityBlocks[static_cast<std::size_t>(index)](block->transform(), cityBlockPositions[i]);
        arrangement.push_back(index);
    }
    for (std::size_t i = 0; i < cityEnvironmentPositions.size(); ++i) {
        const TileTemplate* tile = nullptr;
        // The order of the tests matters, since 0 and 4 would also pass the test for 7 or less.
        // Plain water is left with 1 to 3 and 5 to 7, plain grass with 9 to 11 and 13 to 15.
        if (i == 0 || i == 4 || i == 8) {
            tile = &cityEnvironmentWaterEdge;
        } else if (i == 12) {
            tile = &cityEnvironmentGrassEdge;
        } else if (i <= 7) {
            tile = &cityEnvironmentWater;
        } else {
            tile = &cityEnvironmentGrass;
        }
        Engine::GameObject* object = Engine::GameObject::Create("Environment" + std::to_string(i), blocks->transform());
        object->transform()->SetLocalPosition(cityEnvironmentPositions[i].position);
        object->transform()->SetLocalEulerAngles({0.0f, cityEnvironmentPositions[i].rotationY, 0.0f});
        // Calling an empty std::function would throw, so a tile without a template stays a bare
        // object.
        if (*tile) (*tile)(object->transform());
    }
    // After the blocks exist, so streets and squares become walkable.
    if (surface) surface->BuildNavMesh();
}

}  // namespace Spatium
