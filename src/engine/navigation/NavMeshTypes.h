#pragma once
// Plain values of the navigation layer: area numbers and masks, query results and paths.
#include <cstdint>
#include <limits>
#include <vector>

#include <glm/glm.hpp>

namespace Engine {

// Area types of walkable surfaces. A mask has bit (1 << area) set for every area it allows. The
// navigation mesh keeps 16 areas; where two walkable surfaces meet at the same height the higher
// area number wins, so a crossing laid over a street stays a crossing.
namespace NavMeshAreas {
inline constexpr int kWalkable = 0;
inline constexpr int kNotWalkable = 1;  // rasterised as an obstacle, never walked on
inline constexpr int kStreet = 3;
inline constexpr int kPavement = 4;
inline constexpr int kSquare = 5;
inline constexpr int kCrossing = 6;
inline constexpr int kCount = 16;

inline constexpr std::uint32_t kAllAreas = 0xFFFFu;
constexpr std::uint32_t Mask(int area) { return area >= 0 && area < kCount ? 1u << area : 0u; }
}  // namespace NavMeshAreas

// A point found on the mesh (SamplePosition) or where a ray along the mesh stopped (Raycast).
struct NavMeshHit {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f};  // for Raycast: the normal of the edge that stopped the ray
    float distance = std::numeric_limits<float>::infinity();
    int area = 0;
    bool hit = false;
};

enum class NavMeshPathStatus {
    PathComplete,  // reaches the goal
    PathPartial,   // ends at the reachable point closest to the goal
    PathInvalid,   // no path: a point off the mesh, or no mesh
};

struct NavMeshPath {
    std::vector<glm::vec3> corners;  // from the start to the end, both on the mesh
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;

    // Length of the polyline through the corners.
    float Length() const {
        float total = 0.0f;
        for (std::size_t i = 1; i < corners.size(); ++i) total += glm::length(corners[i] - corners[i - 1]);
        return total;
    }
    void Clear() {
        corners.clear();
        status = NavMeshPathStatus::PathInvalid;
    }
};

}  // namespace Engine
