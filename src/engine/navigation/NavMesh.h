#pragma once
// A baked navigation mesh and the queries on it: the nearest walkable point, paths with their
// status, and rays along the surface. Made by NavMeshBuilder (usually through a NavMeshSurface);
// the path finding is Detour's.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/navigation/NavMeshTypes.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace Engine {

// The agent the mesh was baked for; a path query snaps its end points to the mesh within the
// agent's reach (twice its radius sideways, its height up and down).
struct NavMeshAgentShape {
    float radius = 0.5f;
    float height = 2.0f;
    float climb = 0.4f;
};

// One convex polygon of the mesh, for drawing.
struct NavMeshPolygon {
    std::vector<glm::vec3> vertices;
    int area = 0;
};

class NavMesh {
public:
    // Takes ownership of both Detour objects.
    NavMesh(dtNavMesh* mesh, dtNavMeshQuery* query, const NavMeshAgentShape& shape);
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // The mesh of the first surface in the current world that has baked one, or nullptr.
    static NavMesh* Current();

    // The nearest point of the mesh, on one of the allowed areas, no further than maxDistance.
    bool SamplePosition(const glm::vec3& point, float maxDistance, std::uint32_t areaMask, NavMeshHit& hit) const;
    // A path over the allowed areas. The end points are snapped to the mesh within the agent's
    // reach; when the goal cannot be reached the path ends at the closest reachable point (partial).
    NavMeshPath CalculatePath(const glm::vec3& from, const glm::vec3& to, std::uint32_t areaMask) const;
    // Walks a straight line from source towards target over the surface; true when an edge of the
    // allowed areas stops it first (hit tells where), false when the target is reached.
    bool Raycast(const glm::vec3& source, const glm::vec3& target, std::uint32_t areaMask, NavMeshHit& hit) const;

    // Cost per unit of walking an area (1 by default); paths prefer cheap areas.
    void SetAreaCost(int area, float cost);
    float GetAreaCost(int area) const;

    const NavMeshAgentShape& agentShape() const { return shape_; }
    glm::vec3 endpointExtents() const { return {shape_.radius * 2.0f, shape_.height, shape_.radius * 2.0f}; }
    std::vector<NavMeshPolygon> Polygons() const;
    int polygonCount() const;

    // For the crowd and the agents of this layer.
    dtNavMesh* detourMesh() const { return mesh_; }
    dtNavMeshQuery* detourQuery() const { return query_; }
    void ApplyFilter(std::uint32_t areaMask, dtQueryFilter& filter) const;
    // Nearest polygon to point within the extents; 0 when none. The point on it goes to nearest.
    std::uint32_t NearestPolygon(const glm::vec3& point, const glm::vec3& extents, std::uint32_t areaMask,
                                 glm::vec3& nearest) const;
    // Corners of the straight path through a list of polygons from start to end.
    std::vector<glm::vec3> StraightPath(const glm::vec3& start, const glm::vec3& end, const std::uint32_t* polygons,
                                        int count) const;

private:
    dtNavMesh* mesh_;
    dtNavMeshQuery* query_;
    NavMeshAgentShape shape_;
    std::array<float, NavMeshAreas::kCount> areaCosts_{};
};

}  // namespace Engine
