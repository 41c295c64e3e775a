#pragma once
// Bakes a navigation mesh from triangles with Recast: voxelise, keep what an agent of the given
// size can stand on, and turn it into Detour's polygon mesh. Takes world-space geometry, so it
// knows nothing of scene objects (NavMeshSurface gathers those).
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshTypes.h"

namespace Engine {

struct NavMeshBuildSettings {
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float agentClimb = 0.4f;   // highest step walked up
    float agentSlope = 45.0f;  // steepest walkable slope, degrees
    float voxelSize = 0.0f;    // horizontal cell; 0: a third of the radius
    float voxelHeight = 0.0f;  // vertical cell; 0: half the voxel size
    float minRegionArea = 0.5f;  // walkable islands smaller than this (square units) are dropped
};

// Triangles of one object in world space, all of one area. Front faces are wound clockwise seen
// from above, as every mesh of this engine; a floor wound the other way is no floor.
struct NavMeshBuildSource {
    std::vector<glm::vec3> vertices;
    std::vector<std::uint32_t> triangles;
    int area = NavMeshAreas::kWalkable;
};

struct NavMeshBuildStats {
    int gridWidth = 0;
    int gridDepth = 0;
    int polygons = 0;
    int triangles = 0;  // input triangles
};

class NavMeshBuilder {
public:
    // Throws std::invalid_argument for impossible settings or sources (an index without a vertex,
    // an area outside 0 to 15); std::runtime_error when Recast or Detour fail. Returns nullptr when
    // nothing is walkable.
    static std::shared_ptr<NavMesh> Build(const std::vector<NavMeshBuildSource>& sources,
                                          const NavMeshBuildSettings& settings, NavMeshBuildStats* stats = nullptr);
};

}  // namespace Engine
