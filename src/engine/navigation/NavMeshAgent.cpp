/*
 * Keeps one crowd slot in step with one game object. AttachAt finds a walkable point and takes the
 * slot, SetDestination checks a path and hands the crowd its end point, and around each crowd step
 * BeforeCrowdStep pushes changes in while AfterCrowdStep copies position and heading out. The
 * surface handle and the slot index together say whether the agent is attached, so the methods
 * look the crowd agent up afresh and cope with finding none. Arrival, braking and stopping act
 * through Params, whose result is compared with what the crowd last received.
 */
#include "engine/navigation/NavMeshAgent.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <DetourCrowd.h>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/navigation/NavMeshSurface.h"

namespace Engine {
namespace {

glm::vec3 Vec(const float* v) { return {v[0], v[1], v[2]}; }

// Takes corners as a flat list of x, y, z floats, which fits both Detour's cornerVerts and a
// vector of glm::vec3. The leg from start to the first corner counts, and no corners gives 0.
float PolylineLength(const glm::vec3& start, const float* corners, int count) {
    float total = 0.0f;
    glm::vec3 previous = start;
    for (int i = 0; i < count; ++i) {
        const glm::vec3 corner = Vec(corners + i * 3);
        total += glm::length(corner - previous);
        previous = corner;
    }
    return total;
}

}  // namespace

NavCrowd* NavMeshAgent::Crowd() const {
    NavMeshSurface* surface = surface_.Get();
    return surface ? surface->crowd() : nullptr;
}

// Derives what the crowd should hold from the public fields and the state flags, without sending
// it. A standing agent gets a top speed of 0 and no avoidance, so its path stays while it does not
// move; a braking one keeps its speed and only stops dodging. Negative speed and acceleration
// count as 0.
NavCrowdAgentParams NavMeshAgent::Params() const {
    NavCrowdAgentParams p;
    p.radius = radius;
    p.height = height;
    const bool standing = stopped_ || arrived_;
    p.maxSpeed = standing ? 0.0f : std::max(speed, 0.0f);
    p.maxAcceleration = std::max(acceleration, 0.0f);
    p.areaMask = areaMask;
    p.avoidance = standing || braking_ ? ObstacleAvoidanceType::NoObstacleAvoidance : obstacleAvoidanceType;
    return p;
}

bool NavMeshAgent::EnsureAttached() {
    NavCrowd* crowd = Crowd();
    if (crowd && crowd->Agent(index_)) return true;
    if (!isActiveAndEnabled()) return false;
    return AttachAt(transform()->position());
}

bool NavMeshAgent::AttachAt(const glm::vec3& position) {
    NavMeshSurface* surface = surface_.Get();
    // The present surface is kept while it has a crowd; otherwise another baked one is looked up.
    if (!surface || !surface->crowd()) surface = NavMeshSurface::FindBaked();
    if (!surface || !surface->crowd()) return false;
    NavMeshHit hit;
    if (!surface->navMesh()->SamplePosition(position, maxAttachDistance, areaMask, hit)) {
        if (!warnedUnplaced_) Log::Warning("NavMeshAgent " + gameObject()->name() + ": no walkable point near it");
        warnedUnplaced_ = true;
        return false;
    }
    // The old slot is given up only after a walkable point is found. Detach also has to run before
    // surface_ and index_ change, since it uses both to find the slot to free.
    Detach();
    applied_ = Params();
    const int index = surface->crowd()->AddAgent(hit.position, applied_);
    if (index < 0) {
        if (!warnedUnplaced_) Log::Warning("NavMeshAgent " + gameObject()->name() + ": the crowd is full");
        // Update tries again while the agent is unattached, so the flag keeps the log to one
        // warning until an attach succeeds.
        warnedUnplaced_ = true;
        return false;
    }
    warnedUnplaced_ = false;
    surface_ = surface;
    index_ = index;
    surface->Register(this);
    if (updatePosition_) transform()->SetPosition(hit.position);
    // Read back from the transform, so BeforeCrowdStep compares like with like and does not take
    // rounding for a move by game code.
    placedAt_ = transform()->position();
    return true;
}

void NavMeshAgent::Detach() {
    if (NavCrowd* crowd = Crowd()) crowd->RemoveAgent(index_);
    index_ = -1;
}

void NavMeshAgent::RequestTarget() {
    NavCrowd* crowd = Crowd();
    if (!crowd || !crowd->Agent(index_)) return;
    const NavMesh& mesh = *crowd->mesh();
    glm::vec3 point{0.0f};
    // The crowd wants a polygon as well as a point, and a new slot knows no target, so the polygon
    // is looked up again from the stored destination after each re-attach.
    const std::uint32_t polygon = mesh.NearestPolygon(destination_, mesh.endpointExtents(), areaMask, point);
    if (polygon) crowd->RequestMoveTarget(index_, polygon, point);
}

bool NavMeshAgent::SetDestination(const glm::vec3& target) {
    if (!EnsureAttached()) return false;
    const NavMeshPath path = Crowd()->mesh()->CalculatePath(nextPosition(), target, areaMask);
    if (path.status == NavMeshPathStatus::PathInvalid) return false;
    // The last corner is the snapped goal, or the closest reachable point on a partial path, so
    // the crowd is sent somewhere it can get to. Failure returns above leave the earlier
    // destination in place.
    destination_ = path.corners.back();
    hasDestination_ = true;
    // Clearing the flags does not touch the crowd by itself: the walking speed comes back when
    // BeforeCrowdStep sees that Params differs from applied_.
    arrived_ = false;
    braking_ = false;
    RequestTarget();
    return true;
}

void NavMeshAgent::ResetPath() {
    hasDestination_ = false;
    arrived_ = false;
    if (NavCrowd* crowd = Crowd()) crowd->ResetMoveTarget(index_);
}

bool NavMeshAgent::CalculatePath(const glm::vec3& target, NavMeshPath& path) const {
    path.Clear();
    NavCrowd* crowd = Crowd();
    NavMesh* mesh = crowd ? crowd->mesh().get() : NavMesh::Current();
    if (!mesh) return false;
    path = mesh->CalculatePath(nextPosition(), target, areaMask);
    return path.status != NavMeshPathStatus::PathInvalid;
}

void NavMeshAgent::SetIsStopped(bool stopped) {
    stopped_ = stopped;
    // Stopping also clears the velocities; resuming only sends new parameters, and the crowd
    // speeds the agent up again.
    ApplyStanding(stopped);
}

void NavMeshAgent::ApplyStanding(bool haltNow) {
    NavCrowd* crowd = Crowd();
    dtCrowdAgent* agent = crowd ? crowd->EditableAgent(index_) : nullptr;
    if (!agent) return;
    if (haltNow) {
        // Standing still at once rather than braking over the next frames.
        for (float* v : {agent->vel, agent->nvel, agent->dvel}) v[0] = v[1] = v[2] = 0.0f;
    }
    // applied_ is updated with the send, so the next BeforeCrowdStep does not push the same values
    // again.
    applied_ = Params();
    crowd->SetParams(index_, applied_);
}

bool NavMeshAgent::Warp(const glm::vec3& position) {
    // AttachAt leaves the agent as it was when nothing walkable is near.
    if (!AttachAt(position)) return false;
    hasDestination_ = false;
    arrived_ = false;
    return true;
}

void NavMeshAgent::SetUpdatePosition(bool value) {
    if (value == updatePosition_) return;
    updatePosition_ = value;
    if (!value || !Crowd()) return;
    // Back on the ground: join the mesh where the object now is, and walk on.
    if (AttachAt(transform()->position()) && hasDestination_) RequestTarget();
}

glm::vec3 NavMeshAgent::nextPosition() const {
    NavCrowd* crowd = Crowd();
    const dtCrowdAgent* agent = crowd ? crowd->Agent(index_) : nullptr;
    return agent ? Vec(agent->npos) : transform()->position();
}

glm::vec3 NavMeshAgent::velocity() const {
    NavCrowd* crowd = Crowd();
    const dtCrowdAgent* agent = crowd ? crowd->Agent(index_) : nullptr;
    return agent ? Vec(agent->vel) : glm::vec3(0.0f);
}

bool NavMeshAgent::isOnNavMesh() const {
    NavCrowd* crowd = Crowd();
    const dtCrowdAgent* agent = crowd ? crowd->Agent(index_) : nullptr;
    return agent && agent->state == DT_CROWDAGENT_STATE_WALKING;
}

bool NavMeshAgent::hasPath() const {
    NavCrowd* crowd = Crowd();
    const dtCrowdAgent* agent = crowd ? crowd->Agent(index_) : nullptr;
    // The crowd can still hold a target state after the goal was dropped here, so both have to
    // agree.
    return agent && hasDestination_ && agent->targetState == DT_CROWDAGENT_TARGET_VALID;
}

bool NavMeshAgent::pathPending() const {
    NavCrowd* crowd = Crowd();
    const dtCrowdAgent* agent = crowd ? crowd->Agent(index_) : nullptr;
    if (!agent || !hasDestination_) return false;
    return agent->targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
           agent->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           agent->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

float NavMeshAgent::remainingDistance() const {
    // No corners are known while the path is pending, so the straight line stands in; the walked
    // length can be longer.
    if (pathPending()) return glm::length(destination_ - nextPosition());
    if (!hasPath()) return 0.0f;
    const dtCrowdAgent* agent = Crowd()->Agent(index_);
    // The crowd keeps the next few corners; when the goal is among them they are the whole rest.
    if (agent->ncorners > 0 && (agent->cornerFlags[agent->ncorners - 1] & DT_STRAIGHTPATH_END)) {
        return PolylineLength(Vec(agent->npos), agent->cornerVerts, agent->ncorners);
    }
    const std::vector<glm::vec3> corners = Crowd()->RemainingCorners(index_);
    return corners.empty() ? 0.0f : PolylineLength(Vec(agent->npos), &corners[0].x, static_cast<int>(corners.size()));
}

std::vector<glm::vec3> NavMeshAgent::RemainingPath() const {
    if (!hasPath()) return {};
    return Crowd()->RemainingCorners(index_);
}

void NavMeshAgent::Update() {
    // Picks up agents enabled before a surface was baked, or whose slot is gone.
    if (!Crowd() || !Crowd()->Agent(index_)) EnsureAttached();
}

void NavMeshAgent::BeforeCrowdStep() {
    NavCrowd* crowd = Crowd();
    if (!crowd || !crowd->Agent(index_)) return;
    // Game code moved the object (a person set down where it fell): the agent goes with it, onto
    // the nearest walkable point, and keeps its goal.
    if (updatePosition_ && glm::length(transform()->position() - placedAt_) > 1e-4f) {
        if (AttachAt(transform()->position()) && hasDestination_) RequestTarget();
        // AttachAt has already sent fresh parameters with the new slot, so the comparison below is
        // not needed.
        return;
    }
    const NavCrowdAgentParams params = Params();
    if (!(params == applied_)) {
        crowd->SetParams(index_, params);
        applied_ = params;
    }
}

// Infinity means the goal is not yet among the crowd's next corners, so the comparisons in
// AfterCrowdStep read it as far away. The agent must be attached, as the slot is used without a
// test.
float NavMeshAgent::DistanceToNearGoal() const {
    const dtCrowdAgent* agent = Crowd()->Agent(index_);
    if (!hasDestination_ || agent->targetState != DT_CROWDAGENT_TARGET_VALID || agent->ncorners == 0 ||
        !(agent->cornerFlags[agent->ncorners - 1] & DT_STRAIGHTPATH_END)) {
        return std::numeric_limits<float>::infinity();
    }
    return PolylineLength(Vec(agent->npos), agent->cornerVerts, agent->ncorners);
}

void NavMeshAgent::AfterCrowdStep(float deltaTime) {
    NavCrowd* crowd = Crowd();
    dtCrowdAgent* agent = crowd ? crowd->EditableAgent(index_) : nullptr;
    if (!agent) return;
    // Arriving: the crowd brakes within two radii of the goal; there the agent stops dodging its
    // neighbours (which makes it hover about the goal), and at the goal it stands, exactly on it
    // when no stopping distance is asked for. Pushed away later, it walks back.
    const float toGoal = DistanceToNearGoal();
    const float standAt = std::max(stoppingDistance, kArrivalTolerance);
    if (!arrived_ && toGoal <= standAt) {
        arrived_ = true;
        if (stoppingDistance <= kArrivalTolerance) {
            const float* goal = &agent->cornerVerts[(agent->ncorners - 1) * 3];
            agent->npos[0] = goal[0];
            agent->npos[1] = goal[1];
            agent->npos[2] = goal[2];
        }
        ApplyStanding(true);
    } else if (arrived_ && toGoal > standAt + std::max(radius * 0.5f, 0.1f)) {
        arrived_ = false;
    }
    // Set after the step, so it reaches the crowd through Params at the next BeforeCrowdStep.
    braking_ = !arrived_ && toGoal <= radius * 2.0f;

    if (!updatePosition_) return;
    transform()->SetPosition(Vec(agent->npos));
    placedAt_ = transform()->position();
    const glm::vec2 heading(agent->vel[0], agent->vel[2]);
    // Below a speed of about 0.001 the heading is noise, so the object keeps its facing.
    if (!updateRotation || glm::dot(heading, heading) < 1e-6f) return;
    const glm::quat current = transform()->rotation();
    // Yaw is measured from +z: a heading along +z gives 0 and one along +x gives 90 degrees.
    const glm::quat wanted = glm::angleAxis(std::atan2(heading.x, heading.y), glm::vec3(0.0f, 1.0f, 0.0f));
    // A quaternion and its negative are the same rotation, hence abs; min keeps rounding above 1
    // from turning acos into NaN.
    const float angle = 2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(current, wanted))));
    const float step = glm::radians(angularSpeed) * deltaTime;
    // At 120 degrees per second and a 0.05 second frame the step is 6 degrees, so a 90 degree turn
    // moves by 6/90 of the way. A turn within one step lands exactly, and the tiny-angle test
    // avoids dividing by zero.
    transform()->SetRotation(angle <= step || angle <= 1e-6f ? wanted : glm::slerp(current, wanted, step / angle));
}

void NavMeshAgent::OnDisable() {
    Detach();
    hasDestination_ = false;
    arrived_ = false;
    // surface_ itself is kept, so enabling the agent again tries the same surface first.
    if (NavMeshSurface* surface = surface_.Get()) surface->Unregister(this);
}

void NavMeshAgent::OnDestroy() { OnDisable(); }

}  // namespace Engine
