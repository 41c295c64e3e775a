#pragma once
// The agents walking on one navigation mesh, simulated together by DetourCrowd: paths, steering,
// avoiding each other and staying on the mesh. NavMeshSurface owns one per baked mesh and steps it
// once a frame; NavMeshAgent components each hold one slot.
#include <array>
#include <cstdint>
#include <memory>

#include <glm/glm.hpp>

#include "engine/navigation/NavMesh.h"

class dtCrowd;
struct dtCrowdAgent;

namespace Engine {

// How carefully an agent steers around the others (more samples cost more time).
enum class ObstacleAvoidanceType { NoObstacleAvoidance, LowQuality, MedQuality, GoodQuality, HighQuality };

struct NavCrowdAgentParams {
    float radius = 0.5f;
    float height = 2.0f;
    float maxSpeed = 3.5f;
    float maxAcceleration = 8.0f;
    std::uint32_t areaMask = NavMeshAreas::kAllAreas;
    ObstacleAvoidanceType avoidance = ObstacleAvoidanceType::MedQuality;
    bool operator==(const NavCrowdAgentParams&) const = default;
};

class NavCrowd {
public:
    // Throws std::runtime_error when DetourCrowd cannot be set up.
    NavCrowd(std::shared_ptr<NavMesh> mesh, int maxAgents, float maxAgentRadius);
    ~NavCrowd();
    NavCrowd(const NavCrowd&) = delete;
    NavCrowd& operator=(const NavCrowd&) = delete;

    // A slot at a point on the mesh; -1 when the crowd is full or the point is not on the mesh.
    // Throws std::runtime_error when more than 16 different area masks are in use.
    int AddAgent(const glm::vec3& position, const NavCrowdAgentParams& params);
    void RemoveAgent(int index);
    void SetParams(int index, const NavCrowdAgentParams& params);
    bool RequestMoveTarget(int index, std::uint32_t polygon, const glm::vec3& point);
    void ResetMoveTarget(int index);
    void Update(float deltaTime);

    // Nullptr for a free slot.
    const dtCrowdAgent* Agent(int index) const;
    dtCrowdAgent* EditableAgent(int index);
    // Remaining straight path of an agent, from its position to its target.
    std::vector<glm::vec3> RemainingCorners(int index) const;

    const std::shared_ptr<NavMesh>& mesh() const { return mesh_; }
    int maxAgents() const { return maxAgents_; }
    int activeAgentCount() const;

private:
    int FilterFor(std::uint32_t areaMask);
    void ApplyFilters();

    std::shared_ptr<NavMesh> mesh_;
    dtCrowd* crowd_ = nullptr;
    int maxAgents_ = 0;
    // Query filter slots of DetourCrowd, one per area mask in use.
    std::array<std::uint32_t, 16> filterMasks_{};
    int filterCount_ = 0;
};

}  // namespace Engine
