#pragma once
// Builds the city from a seed or a stage: the fixed street grid, the nine block templates in an
// order the seed permutes, the ring of sixteen water and grass tiles, and then the navigation
// mesh over all of it (streets for cars, pavements, squares and crossings for people).
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "games/ufo/UfoStage2D.h"

namespace Engine {
class GameObject;
class NavMeshSurface;
class Transform;
}  // namespace Engine

namespace Spatium {

class CityBuilder : public Engine::Component {
public:
    // A block template fills the 10 x 10 tile around its origin (its parent's origin).
    using BlockTemplate = std::function<void(Engine::Transform* block, const glm::vec3& at)>;
    using TileTemplate = std::function<void(Engine::Transform* tile)>;

    CityBuilder();

    void BuildCity(std::int32_t seed);
    void BuildCity(const UfoStage2D& stage);

    Engine::Handle<Engine::NavMeshSurface> surface;
    std::vector<BlockTemplate> cityBlocks;  // nine expected, one per block position
    TileTemplate cityEnvironmentWater, cityEnvironmentWaterEdge, cityEnvironmentGrass, cityEnvironmentGrassEdge;
    std::int32_t stringSeed = 0;
    bool useStringSeed = false;
    std::array<UfoStage2D::EnvironmentTile, 16> cityEnvironmentPositions;
    std::array<glm::vec3, 9> cityBlockPositions;

    Engine::GameObject* Blocks() const { return blocks.Get(); }
    // The template index placed at each block position, in position order.
    const std::vector<int>& Arrangement() const { return arrangement; }

private:
    void Build(std::int32_t seed);

    Engine::Handle<Engine::GameObject> blocks;
    std::vector<int> arrangement;
};

// The procedural look of the city: nine block templates and the four border tiles.
namespace CityLook {
std::vector<CityBuilder::BlockTemplate> BlockTemplates();
void Streets(Engine::Transform* parent);
void Water(Engine::Transform* tile);
void WaterEdge(Engine::Transform* tile);
void Grass(Engine::Transform* tile);
void GrassEdge(Engine::Transform* tile);
}  // namespace CityLook

}  // namespace Spatium
