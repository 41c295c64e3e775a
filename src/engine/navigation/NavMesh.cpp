/*
 * Answers walkability queries on a Detour mesh and its query object, both owned and freed here.
 * The queries turn the caller's area mask and the stored area costs into a Detour filter, snap
 * points to polygons, then search or walk from those polygons. CalculatePath chains the steps: it
 * snaps both ends, finds the corridor of polygons between them and pulls that corridor into
 * corners. Raycast shares the snapping but follows one straight line. A polygon reference of 0
 * stands for no polygon.
 */
#include "engine/navigation/NavMesh.h"

#include <cfloat>
#include <cmath>
#include <stdexcept>

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include "engine/core/World.h"
#include "engine/navigation/NavMeshSurface.h"

namespace Engine {
namespace {

// NearestPolygon returns a reference as std::uint32_t and StraightPath hands an array of them
// straight to Detour, so a Detour built with 64-bit references has to fail here instead of losing
// bits.
static_assert(sizeof(dtPolyRef) == sizeof(std::uint32_t), "polygon references are kept as 32-bit values");

constexpr int kMaxPathPolygons = 1024;
constexpr int kMaxCorners = 256;

// Detour takes points as three floats in a row, so this relies on x, y and z lying next to each
// other in glm::vec3.
const float* Ptr(const glm::vec3& v) { return &v.x; }
float* Ptr(glm::vec3& v) { return &v.x; }

}  // namespace

NavMesh::NavMesh(dtNavMesh* mesh, dtNavMeshQuery* query, const NavMeshAgentShape& shape)
    : mesh_(mesh), query_(query), shape_(shape) {
    // The member initialiser leaves zeros, which would make walking free; at 1 the cost of a path
    // equals its length.
    areaCosts_.fill(1.0f);
}

NavMesh::~NavMesh() {
    // The query keeps a pointer to the mesh, so it goes first.
    dtFreeNavMeshQuery(query_);
    dtFreeNavMesh(mesh_);
}

NavMesh* NavMesh::Current() {
    World* world = World::Current();
    if (!world) return nullptr;
    for (NavMeshSurface* surface : world->FindObjectsOfType<NavMeshSurface>()) {
        // A raw pointer out of the surface's smart pointer: it does not keep the mesh alive.
        if (surface->navMesh()) return surface->navMesh().get();
    }
    return nullptr;
}

// The builder gives a polygon the flag bit of its area, and Detour lets it pass when that bit is
// in the include flags, so a mask of 0 lets nothing through. Costs are copied into the filter, so
// one filled earlier keeps the old costs after SetAreaCost.
void NavMesh::ApplyFilter(std::uint32_t areaMask, dtQueryFilter& filter) const {
    filter.setIncludeFlags(static_cast<unsigned short>(areaMask & NavMeshAreas::kAllAreas));
    filter.setExcludeFlags(0);
    for (int area = 0; area < NavMeshAreas::kCount; ++area) filter.setAreaCost(area, areaCosts_[static_cast<std::size_t>(area)]);
}

void NavMesh::SetAreaCost(int area, float cost) {
    if (area < 0 || area >= NavMeshAreas::kCount) throw std::out_of_range("area outside 0 to 15");
    // The negated test also refuses NaN, which fails the comparison.
    if (!(cost >= 1.0f)) throw std::invalid_argument("an area's cost is at least 1");  // keeps the search admissible
    areaCosts_[static_cast<std::size_t>(area)] = cost;
}

float NavMesh::GetAreaCost(int area) const {
    if (area < 0 || area >= NavMeshAreas::kCount) throw std::out_of_range("area outside 0 to 15");
    return areaCosts_[static_cast<std::size_t>(area)];
}

std::uint32_t NavMesh::NearestPolygon(const glm::vec3& point, const glm::vec3& extents, std::uint32_t areaMask,
                                      glm::vec3& nearest) const {
    dtQueryFilter filter;
    ApplyFilter(areaMask, filter);
    dtPolyRef ref = 0;
    // Detour reports success even when the box holds no allowed polygon and leaves ref at 0, so a
    // miss and a failure look the same to callers.
    if (dtStatusFailed(query_->findNearestPoly(Ptr(point), Ptr(extents), &filter, &ref, Ptr(nearest)))) return 0;
    return ref;
}

bool NavMesh::SamplePosition(const glm::vec3& point, float maxDistance, std::uint32_t areaMask, NavMeshHit& hit) const {
    hit = NavMeshHit{};
    if (!(maxDistance >= 0.0f) || !std::isfinite(maxDistance)) return false;
    glm::vec3 nearest{0.0f};
    const dtPolyRef ref = NearestPolygon(point, glm::vec3(maxDistance), areaMask, nearest);
    if (!ref) return false;
    // The search box reaches further along its diagonals than the distance asked for.
    const float distance = glm::length(nearest - point);
    // With maxDistance 2, a point 1.5 away on two axes is inside the box but about 2.12 off, and
    // is refused.
    if (distance > maxDistance) return false;
    unsigned char area = 0;
    mesh_->getPolyArea(ref, &area);
    hit.position = nearest;
    hit.normal = {0.0f, 1.0f, 0.0f};
    hit.distance = distance;
    hit.area = area;
    hit.hit = true;
    return true;
}

NavMeshPath NavMesh::CalculatePath(const glm::vec3& from, const glm::vec3& to, std::uint32_t areaMask) const {
    NavMeshPath path;
    glm::vec3 start{0.0f}, end{0.0f};
    const dtPolyRef startRef = NearestPolygon(from, endpointExtents(), areaMask, start);
    const dtPolyRef endRef = NearestPolygon(to, endpointExtents(), areaMask, end);
    if (!startRef || !endRef) return path;
    dtQueryFilter filter;
    ApplyFilter(areaMask, filter);
    dtPolyRef polygons[kMaxPathPolygons];
    int count = 0;
    const dtStatus status =
        query_->findPath(startRef, endRef, Ptr(start), Ptr(end), &filter, polygons, &count, kMaxPathPolygons);
    if (dtStatusFailed(status) || count == 0) return path;
    // A search that cannot reach the goal still succeeds, with the corridor towards the closest
    // polygon it found, so the last polygon is compared as well as the status bit.
    const bool partial = (status & DT_PARTIAL_RESULT) != 0 || polygons[count - 1] != endRef;
    glm::vec3 goal = end;
    // The snapped goal lies outside a partial corridor, so it is moved to the nearest point of the
    // last polygon before the corners are made.
    if (partial) query_->closestPointOnPoly(polygons[count - 1], Ptr(end), Ptr(goal), nullptr);
    path.corners = StraightPath(start, goal, polygons, count);
    if (path.corners.empty()) return path;
    // The status is set only once there are corners, which lets SetDestination take corners.back()
    // from a valid path.
    path.status = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
    return path;
}

std::vector<glm::vec3> NavMesh::StraightPath(const glm::vec3& start, const glm::vec3& end, const std::uint32_t* polygons,
                                             int count) const {
    std::vector<glm::vec3> corners(kMaxCorners);
    int cornerCount = 0;
    // Detour writes x, y, z triples straight into the vector, so it has its full size before the
    // call and is trimmed afterwards.
    const dtStatus status = query_->findStraightPath(Ptr(start), Ptr(end), polygons, count, Ptr(corners[0]), nullptr,
                                                     nullptr, &cornerCount, kMaxCorners, 0);
    if (dtStatusFailed(status)) cornerCount = 0;
    corners.resize(static_cast<std::size_t>(cornerCount));
    return corners;
}

bool NavMesh::Raycast(const glm::vec3& source, const glm::vec3& target, std::uint32_t areaMask, NavMeshHit& hit) const {
    hit = NavMeshHit{};
    glm::vec3 start{0.0f};
    const dtPolyRef startRef = NearestPolygon(source, endpointExtents(), areaMask, start);
    if (!startRef) {
        // Off the mesh the ray is stopped where it starts.
        hit.position = source;
        hit.distance = 0.0f;
        hit.hit = true;
        return true;
    }
    dtQueryFilter filter;
    ApplyFilter(areaMask, filter);
    float t = 0.0f;
    glm::vec3 normal{0.0f};
    dtPolyRef visited[kMaxPathPolygons];
    int visitedCount = 0;
    glm::vec3 end = target;
    // Detour casts in the xz plane; the height at the far end is read from the last visited
    // polygon below.
    end.y = start.y;
    if (dtStatusFailed(query_->raycast(startRef, Ptr(start), Ptr(end), &filter, &t, Ptr(normal), visited, &visitedCount,
                                       kMaxPathPolygons)) ||
        visitedCount == 0) {
        hit.position = start;
        hit.distance = 0.0f;
        hit.hit = true;
        return true;
    }
    // Detour sets t to FLT_MAX when the target is reached and to a fraction when an edge stops the
    // ray: t of 0.25 on a 4 unit ray stops it 1 unit from the start.
    const bool blocked = t <= 1.0f;
    glm::vec3 position = blocked ? start + (end - start) * t : end;
    float height = position.y;
    if (dtStatusSucceed(query_->getPolyHeight(visited[visitedCount - 1], Ptr(position), &height))) position.y = height;
    unsigned char area = 0;
    mesh_->getPolyArea(visited[visitedCount - 1], &area);
    hit.position = position;
    hit.normal = blocked ? normal : glm::vec3(0.0f);
    // Measured on the ground plane, so on a ramp it is less than the length walked.
    hit.distance = glm::length(glm::vec2(position.x - start.x, position.z - start.z));
    hit.area = area;
    hit.hit = blocked;
    return blocked;
}

int NavMesh::polygonCount() const {
    int count = 0;
    // The const pointer picks Detour's public getTile; the non-const overload is private.
    const dtNavMesh* mesh = mesh_;
    for (int i = 0; i < mesh->getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh->getTile(i);
        if (tile && tile->header) count += tile->header->polyCount;
    }
    return count;
}

std::vector<NavMeshPolygon> NavMesh::Polygons() const {
    std::vector<NavMeshPolygon> out;
    const dtNavMesh* mesh = mesh_;
    for (int i = 0; i < mesh->getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh->getTile(i);
        if (!tile || !tile->header) continue;
        for (int p = 0; p < tile->header->polyCount; ++p) {
            const dtPoly& poly = tile->polys[p];
            // Off-mesh connections are two-point links without a surface to draw.
            if (poly.getType() != DT_POLYTYPE_GROUND) continue;
            NavMeshPolygon polygon;
            polygon.area = poly.getArea();
            for (int v = 0; v < poly.vertCount; ++v) {
                // verts is a flat float list, so vertex 5 starts at float 15.
                const float* xyz = &tile->verts[poly.verts[v] * 3];
                polygon.vertices.emplace_back(xyz[0], xyz[1], xyz[2]);
            }
            out.push_back(std::move(polygon));
        }
    }
    return out;
}

}  // namespace Engine
