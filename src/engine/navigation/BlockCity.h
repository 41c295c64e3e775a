#pragma once
// A stand-in city of 3 × 3 blocks of 10 units for the navigation showcase, its tests and its
// benchmark: streets with two lanes through the block centres (three running along Z at x = -10,
// 0, 10 and two along X at z = -10, 10), pavements around every lot, buildings and squares inside
// them, crossings over the streets, and a ring of water and grass tiles at ±20 that nobody walks.
// Street level is y = 0.5; the city spans -15 to 15.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/navigation/NavMeshBuilder.h"
#include "engine/navigation/NavMeshTypes.h"

namespace Engine {

class GameObject;
class Transform;

namespace BlockCity {

inline constexpr float kStreetLevel = 0.5f;
inline constexpr float kHalfSize = 15.0f;
// People walk pavements, squares and crossings; cars their lanes and the crossings.
inline constexpr std::uint32_t kPeopleAreas =
    NavMeshAreas::Mask(NavMeshAreas::kPavement) | NavMeshAreas::Mask(NavMeshAreas::kSquare) | NavMeshAreas::Mask(NavMeshAreas::kCrossing);
inline constexpr std::uint32_t kCarAreas = NavMeshAreas::Mask(NavMeshAreas::kStreet) | NavMeshAreas::Mask(NavMeshAreas::kCrossing);

struct Lane {
    glm::vec3 start;
    glm::vec3 end;
};

// The blocks, lots and border under a new object "blocks" (child of parent, if any). Put a
// NavMeshSurface on it, or above it, to bake the city.
GameObject* Build(Transform* parent = nullptr, bool withBorder = true);
// Settings for people (radius 0.15, height 0.6) on this city.
NavMeshBuildSettings BakeSettings();
// The ten lanes cars drive, each road's two lanes 0.5 apart in opposite directions.
const std::vector<Lane>& Lanes();

}  // namespace BlockCity
}  // namespace Engine
