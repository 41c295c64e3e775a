#pragma once
// A walking agent: a component over one DetourCrowd slot on the baked mesh of the first
// NavMeshSurface found. It joins the mesh at the nearest walkable point (within
// maxAttachDistance) and from then on the crowd moves its object along its path each frame.
//
// Moving the object moves the agent: at the next step it re-attaches at the walkable point nearest
// to the object and walks on to its goal. updatePosition off leaves the object wherever game code
// puts it (a person lifted by a beam); on again, the agent re-attaches where the object is.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/navigation/NavCrowd.h"
#include "engine/navigation/NavMeshTypes.h"

namespace Engine {

class NavMeshSurface;

class NavMeshAgent : public Component {
public:
    // Closer than this to its goal an agent has arrived and stands.
    static constexpr float kArrivalTolerance = 0.02f;

    // Sends the agent to the point on the mesh nearest the target. Refuses (false, nothing
    // changes) when no path leads there at all; an unreachable goal on the mesh gives a partial
    // path to the closest reachable point.
    bool SetDestination(const glm::vec3& target);
    glm::vec3 destination() const { return destination_; }
    void ResetPath();
    // The path from where the agent stands, over its areas.
    bool CalculatePath(const glm::vec3& target, NavMeshPath& path) const;

    // Stopped agents stand still and keep their path; resuming walks on.
    bool isStopped() const { return stopped_; }
    void SetIsStopped(bool stopped);
    // Moves the agent to the walkable point nearest the position (clearing its path); false, and
    // the agent stays, when nothing walkable is within maxAttachDistance.
    bool Warp(const glm::vec3& position);

    bool updatePosition() const { return updatePosition_; }
    void SetUpdatePosition(bool value);

    // Along the remaining path; 0 without a path.
    float remainingDistance() const;
    glm::vec3 velocity() const;
    // Where the crowd has the agent (its object follows while updatePosition is on).
    glm::vec3 nextPosition() const;
    bool hasPath() const;
    bool pathPending() const;
    bool isOnNavMesh() const;
    // Corners still ahead, from the agent's position to its goal; empty without a path.
    std::vector<glm::vec3> RemainingPath() const;

    float speed = 3.5f;
    float acceleration = 8.0f;
    float angularSpeed = 120.0f;  // degrees per second the object turns towards its heading
    float stoppingDistance = 0.0f;
    float radius = 0.5f;
    float height = 2.0f;
    std::uint32_t areaMask = NavMeshAreas::kAllAreas;
    ObstacleAvoidanceType obstacleAvoidanceType = ObstacleAvoidanceType::MedQuality;
    bool updateRotation = true;
    float maxAttachDistance = 20.0f;

    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class NavMeshSurface;
    bool EnsureAttached();
    bool AttachAt(const glm::vec3& position);
    void Detach();
    void RequestTarget();
    void ApplyStanding(bool haltNow);
    NavCrowdAgentParams Params() const;
    void BeforeCrowdStep();
    void AfterCrowdStep(float deltaTime);
    float DistanceToNearGoal() const;
    NavCrowd* Crowd() const;

    Handle<NavMeshSurface> surface_;
    int index_ = -1;
    NavCrowdAgentParams applied_;
    glm::vec3 destination_{0.0f};
    glm::vec3 placedAt_{0.0f};  // where the agent last put its object
    bool hasDestination_ = false;
    bool stopped_ = false;
    bool arrived_ = false;  // standing at the goal, or within stoppingDistance of it
    bool braking_ = false;  // close to the goal
    bool updatePosition_ = true;
    bool warnedUnplaced_ = false;
};

}  // namespace Engine
