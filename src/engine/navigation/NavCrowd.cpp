/*
 * Wraps a dtCrowd so that agents are addressed by slot index and area masks are translated into
 * Detour's query filters. The constructor prepares the avoidance presets and the first filter;
 * after that agents are added, given targets and moved by Update. Calls that take an index go
 * through Agent, so a free or out-of-range slot is ignored or reported as empty. Targets requested
 * between steps are worked on during Update.
 */
#include "engine/navigation/NavCrowd.h"

#include <cstring>
#include <stdexcept>

#include <DetourCrowd.h>

namespace Engine {
namespace {

// Sampling patterns of the avoidance qualities, from few to many candidate velocities.
void SetUpAvoidance(dtCrowd& crowd) {
    dtObstacleAvoidanceParams params;
    // Slot 0 supplies the defaults for the fields not overwritten below, so the crowd must already
    // be initialised.
    std::memcpy(&params, crowd.getObstacleAvoidanceParams(0), sizeof(params));
    const unsigned char patterns[4][3] = {{5, 2, 1}, {5, 2, 2}, {7, 2, 3}, {7, 3, 3}};  // divisions, rings, depth
    for (int i = 0; i < 4; ++i) {
        params.velBias = 0.5f;
        params.adaptiveDivs = patterns[i][0];
        params.adaptiveRings = patterns[i][1];
        params.adaptiveDepth = patterns[i][2];
        crowd.setObstacleAvoidanceParams(i, &params);
    }
}

}  // namespace

NavCrowd::NavCrowd(std::shared_ptr<NavMesh> mesh, int maxAgents, float maxAgentRadius)
    : mesh_(std::move(mesh)), maxAgents_(maxAgents) {
    // The negated comparison also rejects a NaN radius.
    if (!mesh_ || maxAgents <= 0 || !(maxAgentRadius > 0.0f)) throw std::invalid_argument("a crowd needs a mesh, room and a radius");
    crowd_ = dtAllocCrowd();
    if (!crowd_ || !crowd_->init(maxAgents, maxAgentRadius, mesh_->detourMesh())) {
        // The destructor doesn't run when a constructor throws, so the crowd is freed here.
        dtFreeCrowd(crowd_);
        throw std::runtime_error("navigation crowd could not be set up");
    }
    SetUpAvoidance(*crowd_);
    // Slot 0 holds the unrestricted mask, so agents with default parameters need no further slot.
    filterMasks_[0] = NavMeshAreas::kAllAreas;
    filterCount_ = 1;
    ApplyFilters();
}

// The crowd goes first; mesh_, whose Detour mesh it points to, is released after this body.
NavCrowd::~NavCrowd() { dtFreeCrowd(crowd_); }

// Finds or creates the filter slot for a mask. Slots are not given back when agents leave, so the
// limit of 16 counts the masks requested over the crowd's lifetime.
int NavCrowd::FilterFor(std::uint32_t areaMask) {
    areaMask &= NavMeshAreas::kAllAreas;
    for (int i = 0; i < filterCount_; ++i) {
        if (filterMasks_[static_cast<std::size_t>(i)] == areaMask) return i;
    }
    if (filterCount_ == DT_CROWD_MAX_QUERY_FILTER_TYPE) throw std::runtime_error("more than 16 different area masks in one crowd");
    filterMasks_[static_cast<std::size_t>(filterCount_)] = areaMask;
    mesh_->ApplyFilter(areaMask, *crowd_->getEditableFilter(filterCount_));
    return filterCount_++;
}

void NavCrowd::ApplyFilters() {
    for (int i = 0; i < filterCount_; ++i) mesh_->ApplyFilter(filterMasks_[static_cast<std::size_t>(i)], *crowd_->getEditableFilter(i));
}

namespace {

dtCrowdAgentParams ToDetour(const NavCrowdAgentParams& p, int filter) {
    dtCrowdAgentParams d{};
    d.radius = p.radius;
    d.height = p.height;
    d.maxAcceleration = p.maxAcceleration;
    d.maxSpeed = p.maxSpeed;
    // The ranges scale with the agent: radius 0.15 gives 1.8 here and 4.5 for path optimisation.
    d.collisionQueryRange = p.radius * 12.0f;
    d.pathOptimizationRange = p.radius * 30.0f;
    d.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    if (p.avoidance != ObstacleAvoidanceType::NoObstacleAvoidance) {
        d.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
        // Presets count from 0 while the enum starts with NoObstacleAvoidance, so LowQuality (1)
        // uses preset 0 and HighQuality (4) preset 3.
        d.obstacleAvoidanceType = static_cast<unsigned char>(static_cast<int>(p.avoidance) - 1);
    }
    d.queryFilterType = static_cast<unsigned char>(filter);
    return d;
}

}  // namespace

int NavCrowd::AddAgent(const glm::vec3& position, const NavCrowdAgentParams& params) {
    const dtCrowdAgentParams d = ToDetour(params, FilterFor(params.areaMask));
    const int index = crowd_->addAgent(&position.x, &d);
    if (index < 0) return -1;
    // Detour takes a slot even when it finds no polygon near the position, so that slot has to be
    // handed back.
    if (crowd_->getAgent(index)->state == DT_CROWDAGENT_STATE_INVALID) {
        crowd_->removeAgent(index);
        return -1;
    }
    return index;
}

void NavCrowd::RemoveAgent(int index) {
    if (Agent(index)) crowd_->removeAgent(index);
}

void NavCrowd::SetParams(int index, const NavCrowdAgentParams& params) {
    // Checked before FilterFor, so a stale index cannot use up a filter slot.
    if (!Agent(index)) return;
    const dtCrowdAgentParams d = ToDetour(params, FilterFor(params.areaMask));
    crowd_->updateAgentParameters(index, &d);
}

// True means the request was accepted; the path is found in later updates.
bool NavCrowd::RequestMoveTarget(int index, std::uint32_t polygon, const glm::vec3& point) {
    return Agent(index) && crowd_->requestMoveTarget(index, polygon, &point.x);
}

void NavCrowd::ResetMoveTarget(int index) {
    if (Agent(index)) crowd_->resetMoveTarget(index);
}

void NavCrowd::Update(float deltaTime) {
    ApplyFilters();  // area costs may have changed since the last step
    crowd_->update(deltaTime, nullptr);
}

// The pointer refers to the crowd's own slot, which may hold another agent after removal and
// reuse.
const dtCrowdAgent* NavCrowd::Agent(int index) const {
    if (index < 0 || index >= maxAgents_) return nullptr;
    const dtCrowdAgent* agent = crowd_->getAgent(index);
    return agent && agent->active ? agent : nullptr;
}

dtCrowdAgent* NavCrowd::EditableAgent(int index) {
    if (!Agent(index)) return nullptr;
    return crowd_->getEditableAgent(index);
}

int NavCrowd::activeAgentCount() const {
    int count = 0;
    for (int i = 0; i < maxAgents_; ++i) count += Agent(i) ? 1 : 0;
    return count;
}

std::vector<glm::vec3> NavCrowd::RemainingCorners(int index) const {
    const dtCrowdAgent* agent = Agent(index);
    // Empty while the path is still being computed, as well as without a target.
    if (!agent || agent->targetState != DT_CROWDAGENT_TARGET_VALID) return {};
    const dtPathCorridor& corridor = agent->corridor;
    if (corridor.getPathCount() == 0) return {};
    glm::vec3 start(agent->npos[0], agent->npos[1], agent->npos[2]);
    const float* t = corridor.getTarget();
    // Recomputed over the whole corridor, because the agent itself stores only its next few
    // corners.
    return mesh_->StraightPath(start, glm::vec3(t[0], t[1], t[2]), corridor.getPath(), corridor.getPathCount());
}

}  // namespace Engine
