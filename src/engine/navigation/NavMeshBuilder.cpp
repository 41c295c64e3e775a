/*
 * Bakes triangle meshes into a single-tile navigation mesh. Build checks the input, joins the
 * sources into one list and runs Recast's stages in order: voxels, walkable filtering, regions,
 * contours, polygons and height detail. The result is packed into Detour data and handed to a
 * NavMesh. Each stage reads what the one before it produced, so their order is fixed. Bad input
 * and failed stages throw, while input without walkable ground gives a null result.
 */
#include "engine/navigation/NavMeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

namespace Engine {
namespace {

// Detour's own limit per polygon is 6, and it refuses data made with more.
constexpr int kVertsPerPolygon = 6;
// Size of the search's node pool; a path search that uses it up returns the best partial path
// found so far.
constexpr int kQueryNodes = 4096;

// One overload per type lets Owned free each object with the function of the library that
// allocated it, also when Require throws halfway through a bake.
struct Deleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
    void operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
    void operator()(dtNavMeshQuery* p) const { dtFreeNavMeshQuery(p); }
};
template <typename T>
using Owned = std::unique_ptr<T, Deleter>;

void Require(bool ok, const char* step) {
    if (!ok) throw std::runtime_error(std::string("navigation mesh bake failed: ") + step);
}

// Recast keeps 0 for "nothing walkable"; our walkable areas go in shifted by one.
unsigned char RecastArea(int area) {
    return area == NavMeshAreas::kNotWalkable ? RC_NULL_AREA : static_cast<unsigned char>(area + 1);
}

// The conditions are negated so that NaN fails them as well. A voxel size of 0 is allowed and
// makes Build derive one.
void Check(const NavMeshBuildSettings& s) {
    if (!(s.agentRadius >= 0.0f) || !(s.agentHeight > 0.0f) || !(s.agentClimb >= 0.0f))
        throw std::invalid_argument("agent radius and climb must be at least 0 and height above 0");
    if (!(s.agentSlope >= 0.0f && s.agentSlope < 90.0f)) throw std::invalid_argument("agent slope must be 0 to under 90 degrees");
    if (!(s.voxelSize >= 0.0f) || !(s.voxelHeight >= 0.0f) || !(s.minRegionArea >= 0.0f))
        throw std::invalid_argument("voxel sizes and the smallest region must not be negative");
}

// Recast sees surfaces, not bodies: under a box's lid the floor stays walkable when the lid is
// higher than an agent. Every mesh is taken as a solid instead, so the ground under its upward faces
// (from its lowest point down to a step below it) is no ground. An obstacle's own top goes too; a
// walkable object keeps its top.
void FillSolids(rcContext* ctx, const std::vector<NavMeshBuildSource>& sources, const NavMeshBuildSettings& settings,
                rcCompactHeightfield& compact) {
    // The gap kept under a walkable top is at least two voxels high, so rounding to voxels does
    // not wipe out the top itself.
    const float step = std::max(settings.agentClimb, 2.0f * compact.ch);
    for (const NavMeshBuildSource& source : sources) {
        if (source.vertices.empty()) continue;
        // The triangle indices are used unchecked below; Build has already tested them against the
        // vertex count.
        float lowest = source.vertices[0].y;
        for (const glm::vec3& v : source.vertices) lowest = std::min(lowest, v.y);
        const bool obstacle = source.area == NavMeshAreas::kNotWalkable;
        for (std::size_t i = 0; i + 2 < source.triangles.size(); i += 3) {
            const glm::vec3 a = source.vertices[source.triangles[i]];
            const glm::vec3 b = source.vertices[source.triangles[i + 1]];
            const glm::vec3 c = source.vertices[source.triangles[i + 2]];
            // The sign of the cross product's y tells which way a face looks, so counter-clockwise
            // winding seen from above matters. Undersides and vertical walls are skipped.
            if (glm::cross(b - a, c - a).y <= 0.0f) continue;
            // With a step and climb of 0.4, a lid at height 1 on a body standing at 0 clears from
            // -0.4 up to 0.6 when walkable and up to 1 when it is an obstacle.
            const float top = obstacle ? std::max({a.y, b.y, c.y}) : std::min({a.y, b.y, c.y}) - step;
            const float bottom = lowest - settings.agentClimb;
            // A low walkable face leaves nothing to clear: at height 0 with a climb of 0.1 and a
            // step of 0.2, top is -0.2 and bottom -0.1.
            if (top < bottom) continue;
            const float triangle[9] = {a.x, a.y, a.z, b.x, b.y, b.z, c.x, c.y, c.z};
            rcMarkConvexPolyArea(ctx, triangle, 3, bottom, top, RC_NULL_AREA, compact);
        }
    }
}

}  // namespace

std::shared_ptr<NavMesh> NavMeshBuilder::Build(const std::vector<NavMeshBuildSource>& sources,
                                               const NavMeshBuildSettings& settings, NavMeshBuildStats* stats) {
    Check(settings);
    // Three voxels to the agent's radius by default: 0.6 gives cells of about 0.2 and, unless set,
    // a voxel height of about 0.1. The floor of 0.01 keeps a zero radius from giving cells of no
    // size.
    const float cs = settings.voxelSize > 0.0f ? settings.voxelSize : std::max(settings.agentRadius / 3.0f, 0.01f);
    const float ch = settings.voxelHeight > 0.0f ? settings.voxelHeight : cs * 0.5f;

    // One vertex and triangle list for Recast, with an area per triangle.
    std::vector<float> verts;
    std::vector<int> tris;
    std::vector<unsigned char> areas;
    bool anyWalkable = false;
    for (const NavMeshBuildSource& source : sources) {
        if (source.area < 0 || source.area >= NavMeshAreas::kCount) throw std::invalid_argument("area outside 0 to 15");
        if (source.triangles.size() % 3 != 0) throw std::invalid_argument("triangle list is not a multiple of three");
        // Indices count from each source's own first vertex, so they are moved past the vertices
        // already added: after a source with 4 vertices, index 0 becomes 4.
        const int base = static_cast<int>(verts.size() / 3);
        for (const glm::vec3& v : source.vertices) verts.insert(verts.end(), {v.x, v.y, v.z});
        for (std::uint32_t index : source.triangles) {
            if (index >= source.vertices.size()) throw std::invalid_argument("triangle index without a vertex");
            tris.push_back(base + static_cast<int>(index));
        }
        areas.insert(areas.end(), source.triangles.size() / 3, RecastArea(source.area));
        anyWalkable = anyWalkable || (source.area != NavMeshAreas::kNotWalkable && !source.triangles.empty());
    }
    const int vertCount = static_cast<int>(verts.size() / 3);
    const int triCount = static_cast<int>(tris.size() / 3);
    // Filled before the early returns, so a caller that gets null still sees how many triangles
    // went in.
    if (stats) *stats = NavMeshBuildStats{0, 0, 0, triCount};
    if (!anyWalkable) return nullptr;

    rcContext ctx(false);
    rcConfig cfg{};
    cfg.cs = cs;
    cfg.ch = ch;
    cfg.walkableSlopeAngle = settings.agentSlope;
    // Rounding goes against the agent, so the mesh never promises more room than there is: with cs
    // 0.2 and ch 0.1, a height of 1.95 becomes 20 voxels, a climb of 0.45 becomes 4 and a radius
    // of 0.5 becomes 3 cells. Recast needs a walkable height of at least 3.
    cfg.walkableHeight = std::max(3, static_cast<int>(std::ceil(settings.agentHeight / ch)));
    cfg.walkableClimb = static_cast<int>(std::floor(settings.agentClimb / ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / cs));
    cfg.maxEdgeLen = static_cast<int>(12.0f / cs);
    cfg.maxSimplificationError = 1.3f;
    // Recast counts regions in cells: an area of 2 with cs 0.25 becomes 32. The merge size below
    // is already in cells, so its size in the world grows with the voxel size.
    cfg.minRegionArea = static_cast<int>(settings.minRegionArea / (cs * cs));
    cfg.mergeRegionArea = 400;
    cfg.maxVertsPerPoly = kVertsPerPolygon;
    cfg.detailSampleDist = cs * 6.0f;
    cfg.detailSampleMaxError = ch;
    rcCalcBounds(verts.data(), vertCount, cfg.bmin, cfg.bmax);
    // Room above the highest surface for an agent standing on it.
    cfg.bmax[1] += settings.agentHeight;
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

    // Steep triangles are walls, whatever their object's area.
    rcClearUnwalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts.data(), vertCount, tris.data(), triCount, areas.data());

    Owned<rcHeightfield> solid(rcAllocHeightfield());
    Require(solid && rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch),
            "heightfield");
    Require(rcRasterizeTriangles(&ctx, verts.data(), vertCount, tris.data(), areas.data(), triCount, *solid, cfg.walkableClimb),
            "rasterise");
    // This filter turns low steps and kerbs back into walkable spans, and it looks at the spans
    // below them, so it runs before the other two take spans away.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    Owned<rcCompactHeightfield> compact(rcAllocCompactHeightfield());
    Require(compact && rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *compact),
            "compact heightfield");
    // Nothing below reads the full heightfield, so its memory is given back before the heavier
    // stages.
    solid.reset();
    // Has to come before the erosion, so that the agent's radius is also kept clear around the
    // solids removed here.
    FillSolids(&ctx, sources, settings, *compact);
    // After shrinking by the radius, an agent can be treated as a point: its centre may go up to
    // the mesh's edge.
    Require(rcErodeWalkableArea(&ctx, cfg.walkableRadius, *compact), "erode");
    // The regions are grown from this distance field, so it has to be built first.
    Require(rcBuildDistanceField(&ctx, *compact), "distance field");
    Require(rcBuildRegions(&ctx, *compact, 0, cfg.minRegionArea, cfg.mergeRegionArea), "regions");

    Owned<rcContourSet> contours(rcAllocContourSet());
    Require(contours && rcBuildContours(&ctx, *compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours), "contours");
    Owned<rcPolyMesh> polys(rcAllocPolyMesh());
    Require(polys && rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *polys), "polygons");
    Owned<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail());
    Require(detail && rcBuildPolyMeshDetail(&ctx, *polys, *compact, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail),
            "detail mesh");
    if (stats) {
        stats->gridWidth = cfg.width;
        stats->gridDepth = cfg.height;
        stats->polygons = polys->npolys;
    }
    // Walkable input can still end here, for example when the erosion eats a ledge narrower than
    // the agent. The stats are filled by then.
    if (polys->npolys == 0) return nullptr;

    // Back to our area numbers; a polygon's flag bit is its area, which the area masks select.
    for (int i = 0; i < polys->npolys; ++i) {
        const int area = polys->areas[i] == RC_NULL_AREA ? NavMeshAreas::kNotWalkable : polys->areas[i] - 1;
        polys->areas[i] = static_cast<unsigned char>(area);
        // Detour's polygon flags are 16 bits wide, which matches the 16 areas at one bit each.
        polys->flags[i] = static_cast<unsigned short>(NavMeshAreas::Mask(area));
    }

    dtNavMeshCreateParams params{};
    params.verts = polys->verts;
    params.vertCount = polys->nverts;
    params.polys = polys->polys;
    params.polyAreas = polys->areas;
    params.polyFlags = polys->flags;
    params.polyCount = polys->npolys;
    params.nvp = polys->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    // The agent's sizes go in as world units here, unlike the voxel counts in cfg.
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.agentClimb;
    rcVcopy(params.bmin, polys->bmin);
    rcVcopy(params.bmax, polys->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int dataSize = 0;
    // Detour copies the arrays into one block of its own, so the Recast objects may go when Build
    // returns.
    Require(dtCreateNavMeshData(&params, &data, &dataSize), "Detour data (too many vertices for one tile?)");

    Owned<dtNavMesh> mesh(dtAllocNavMesh());
    // With this flag the mesh frees the block itself once init succeeds; on failure the block is
    // still ours, so it is freed by hand before throwing.
    if (!mesh || dtStatusFailed(mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
        dtFree(data);
        Require(false, "Detour mesh");
    }
    // Declared after the mesh it points to, so it is destroyed first if a later step throws.
    Owned<dtNavMeshQuery> query(dtAllocNavMeshQuery());
    Require(query && dtStatusSucceed(query->init(mesh.get(), kQueryNodes)), "Detour query");
    NavMeshAgentShape shape{settings.agentRadius, settings.agentHeight, settings.agentClimb};
    // release gives both objects to the NavMesh, whose destructor frees them from here on.
    return std::make_shared<NavMesh>(mesh.release(), query.release(), shape);
}

}  // namespace Engine
